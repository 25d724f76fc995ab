/*
 * Checks how contexts start, nest and end. The overridden hooks write into the shared list steps,
 * which the fixture clears before each test, so the start order can be compared as text. The other
 * tests set up a root and a child in one scope and compare the objects their injectors return.
 * FirstContext is static state as well, so a context left alive by one test would change which one
 * is the root in the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inject/Context.h"
#include "inject/SignalCommandBinder.h"

namespace baize::inject {
namespace {

std::vector<std::string> steps;

struct AppModel {};

class RecordingView : public ContextView {
public:
    std::shared_ptr<AppModel> model;
    void Inject(Injector& injector) override {
        steps.push_back("view injected");
        // Throws unless MapBindings has run, so the view depends on the start order as much as it
        // records it.
        model = injector.Get<AppModel>();
    }
};

class OrderedContext final : public Context {
public:
    // Start calls the virtual hooks from inside this constructor. That reaches the overrides below
    // because the object is already an OrderedContext here and the class is final.
    explicit OrderedContext(ContextView* view) : Context(view) { Start(); }

protected:
    void AddCoreComponents() override {
        Context::AddCoreComponents();
        steps.push_back("core components");
    }
    void MapBindings() override {
        steps.push_back("map bindings");
        GetInjector().BindSingleton<AppModel>(Scope::CrossContext);
    }
    void Launch() override { steps.push_back("launch"); }
};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { steps.clear(); }
};

TEST_F(ContextTest, SetUpRunsCoreComponentsBindingsViewInjectionThenLaunch) {
    RecordingView view;
    OrderedContext context(&view);
    EXPECT_EQ(steps, (std::vector<std::string>{"core components", "map bindings", "view injected",
                                               "launch"}));
    EXPECT_EQ(view.model, context.GetInjector().Get<AppModel>());
    EXPECT_TRUE(context.IsStarted());
    EXPECT_THROW(context.Start(), InjectionError);
}

TEST_F(ContextTest, FirstContextIsTheRootAndLaterOnesAreItsChildren) {
    ASSERT_EQ(Context::FirstContext(), nullptr);
    {
        RecordingView view;
        OrderedContext root(&view);
        EXPECT_EQ(Context::FirstContext(), &root);
        EXPECT_TRUE(root.IsRoot());

        Context child;
        child.Start();
        EXPECT_FALSE(child.IsRoot());
        EXPECT_EQ(Context::FirstContext(), &root);
        // Only the root maps AppModel; the plain child finds it because the binding is
        // CrossContext.
        EXPECT_EQ(child.GetInjector().Get<AppModel>(), root.GetInjector().Get<AppModel>());
    }
    EXPECT_EQ(Context::FirstContext(), nullptr);
}

TEST_F(ContextTest, CoreComponentsAreEachContextsOwn) {
    Context root;
    root.Start();
    Context child;
    child.Start();
    EXPECT_EQ(root.GetInjector().Get<Context>().get(), &root);
    EXPECT_EQ(child.GetInjector().Get<Context>().get(), &child);
    EXPECT_EQ(child.GetInjector().Get<Injector>().get(), &child.GetInjector());
    EXPECT_EQ(child.GetInjector().Get<ICommandBinder>().get(), &child.GetCommandBinder());
    EXPECT_NE(&root.GetCommandBinder(), &child.GetCommandBinder());
    EXPECT_NE(dynamic_cast<SignalCommandBinder*>(&root.GetCommandBinder()), nullptr);
}

TEST_F(ContextTest, ChildBindingsEndWithTheChildAndSharedOnesStay) {
    Context root;
    root.Start();
    root.GetInjector().BindSingleton<AppModel>(Scope::CrossContext);
    auto shared = root.GetInjector().Get<AppModel>();
    std::weak_ptr<std::string> own;
    {
        Context child;
        child.Start();
        child.GetInjector().BindSingleton<std::string>();
        own = child.GetInjector().Get<std::string>();
        // The shared_ptr returned by Get is gone after the line above, so the object lives on only
        // because the child's injector holds it.
        EXPECT_FALSE(own.expired());
        EXPECT_EQ(child.GetInjector().Get<AppModel>(), shared);
    }
    EXPECT_TRUE(own.expired());
    EXPECT_EQ(root.GetInjector().Get<AppModel>(), shared);
}

TEST_F(ContextTest, CommandBinderIsUnavailableBeforeStart) {
    Context context;
    EXPECT_THROW(context.GetCommandBinder(), InjectionError);
}

}  // namespace
}  // namespace baize::inject
