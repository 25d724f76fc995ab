/*
 * Checks the injector through a root and a child that the fixture makes anew for each test. The
 * small types at the top are probes: a construction counter, handlers that have their interface as
 * a second base, and objects whose Inject asks for more, including some that ask for each other or
 * for themselves. Tests bind, resolve through one or both injectors and compare addresses or the
 * count, so that shared, hidden and new instances can be told apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inject/Injector.h"

namespace baize::inject {
namespace {

struct Counter {
    // Lives as long as the test program, so the fixture sets it back to zero; a count left by an
    // earlier test would upset the exact numbers expected below.
    static inline int created = 0;
    Counter() { ++created; }
};

class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;
    virtual std::string Send() = 0;
};

class IHandler {
public:
    virtual ~IHandler() = default;
    virtual int Id() const = 0;
};

class GamestateService : public IMessageHandler {
public:
    std::string Send() override { return "sent"; }
};

// Implements its interface through a second base, so the pointer must be adjusted.
struct Padding {
    virtual ~Padding() = default;
    long pad = 7;
};
class PlayerService : public Padding, public IHandler {
public:
    int Id() const override { return 1; }
};
class RankingsService : public Padding, public IHandler {
public:
    int Id() const override { return 2; }
};

struct ConfigModel : Counter {
    int value = 0;
};

struct Dependent {
    std::shared_ptr<ConfigModel> config;
    std::shared_ptr<IMessageHandler> handler;
    int postConstructs = 0;
    int injections = 0;
    void Inject(Injector& injector) {
        ++injections;
        config = injector.Get<ConfigModel>();
        handler = injector.Get<IMessageHandler>();
    }
    void PostConstruct() { ++postConstructs; }
};

struct NeedsMissing {
    // Throws until something is bound under this name, which lets a test make the first creation
    // fail and a later one succeed.
    void Inject(Injector& injector) { injector.Get<GamestateService>("nowhere"); }
};

// Two singletons that refer to each other.
struct Second;
struct First {
    std::shared_ptr<Second> second;
    void Inject(Injector& injector) { second = injector.Get<Second>(); }
};
struct Second {
    // Weak, because a shared_ptr here would close a ring with First::second and neither object
    // would be freed.
    std::weak_ptr<First> first;
    void Inject(Injector& injector) { first = injector.Get<First>(); }
};

// A new-per-injection type that asks for itself.
struct Loop {
    std::shared_ptr<Loop> next;
    void Inject(Injector& injector) { next = injector.Get<Loop>(); }
};

class InjectorTest : public ::testing::Test {
protected:
    void SetUp() override { Counter::created = 0; }
    std::shared_ptr<Injector> root = Injector::CreateRoot();
    std::shared_ptr<Injector> child = Injector::CreateChild(*root);
};

TEST_F(InjectorTest, TwoKeysOfOneSingletonResolveToTheSameObjectInEveryContext) {
    root->BindSingleton<Keys<IMessageHandler, GamestateService>, GamestateService>(
        Scope::CrossContext);
    auto viaInterface = root->Get<IMessageHandler>();
    auto viaClass = child->Get<GamestateService>();
    // The two pointers differ in type, so the class pointer is converted to the interface before
    // the addresses are compared.
    EXPECT_EQ(viaInterface.get(), static_cast<IMessageHandler*>(viaClass.get()));
    EXPECT_EQ(child->Get<IMessageHandler>(), viaInterface);
    EXPECT_EQ(viaInterface->Send(), "sent");
}

TEST_F(InjectorTest, SingletonIsCreatedLazilyOnceAcrossContexts) {
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    EXPECT_EQ(Counter::created, 0);
    auto fromChild = child->Get<ConfigModel>();
    EXPECT_EQ(Counter::created, 1);
    EXPECT_EQ(root->Get<ConfigModel>(), fromChild);
    EXPECT_EQ(Counter::created, 1);
}

TEST_F(InjectorTest, NewPerInjectionGivesEachAskerItsOwnInstance) {
    root->BindNew<ConfigModel>(Scope::CrossContext);
    auto a = root->Get<ConfigModel>();
    auto b = child->Get<ConfigModel>();
    // Both are still held here, so the second object can't have reused the address of the first.
    EXPECT_NE(a, b);
    EXPECT_EQ(Counter::created, 2);
}

TEST_F(InjectorTest, SeparateBindingsOfOneTargetAreSeparateInstances) {
    root->BindSingleton<GamestateService>(Scope::CrossContext);
    root->BindSingleton<IMessageHandler, GamestateService>(Scope::CrossContext);
    EXPECT_NE(static_cast<IMessageHandler*>(root->Get<GamestateService>().get()),
              root->Get<IMessageHandler>().get());
}

TEST_F(InjectorTest, ValueBindingsResolveToTheGivenObject) {
    GamestateService owned;
    auto shared = std::make_shared<ConfigModel>();
    // Bound by reference: owned is a local that dies before the fixture's injectors, so the
    // binding may point at it but must not delete it.
    root->BindValue<IMessageHandler>(owned, Scope::CrossContext);
    root->BindValue<ConfigModel>(shared, Scope::CrossContext);
    EXPECT_EQ(child->Get<IMessageHandler>().get(), &owned);
    EXPECT_EQ(child->Get<ConfigModel>(), shared);
}

TEST_F(InjectorTest, LocalBindingsOfTheRootAreInvisibleToAChild) {
    root->BindSingleton<ConfigModel>(Scope::Local);
    EXPECT_NE(root->Get<ConfigModel>(), nullptr);
    EXPECT_FALSE(child->HasBinding<ConfigModel>());
    EXPECT_EQ(child->TryGet<ConfigModel>(), nullptr);
    EXPECT_THROW(child->Get<ConfigModel>(), InjectionError);
}

TEST_F(InjectorTest, ChildBindingHidesTheSharedOneOnlyInTheChild) {
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    child->BindSingleton<ConfigModel>(Scope::Local);
    EXPECT_NE(root->Get<ConfigModel>(), child->Get<ConfigModel>());
    auto other = Injector::CreateChild(*root);
    EXPECT_EQ(other->Get<ConfigModel>(), root->Get<ConfigModel>());
}

TEST_F(InjectorTest, SessionResetGivesNewcomersAFreshInstanceAndOldHoldersKeepTheirs) {
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    auto before = child->Get<ConfigModel>();
    before->value = 42;

    EXPECT_TRUE(root->Unbind<ConfigModel>());
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    EXPECT_EQ(Counter::created, 1) << "rebinding creates nothing";

    // The new singleton is built on this first request, while before keeps the old object alive
    // with its 42.
    auto after = child->Get<ConfigModel>();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->value, 0);
    EXPECT_EQ(before->value, 42);
    EXPECT_EQ(root->Get<ConfigModel>(), after);
}

TEST_F(InjectorTest, UnbindingOneKeyLeavesTheOtherKeysOfItsBinding) {
    root->BindSingleton<Keys<IMessageHandler, GamestateService>, GamestateService>();
    auto instance = root->Get<GamestateService>();
    EXPECT_TRUE(root->Unbind<IMessageHandler>());
    EXPECT_FALSE(root->HasBinding<IMessageHandler>());
    EXPECT_EQ(root->Get<GamestateService>(), instance);
    // The key is already gone, so the second call reports false instead of throwing.
    EXPECT_FALSE(root->Unbind<IMessageHandler>());
}

TEST_F(InjectorTest, NamedBindingsAreSeparateFromUnnamedOnes) {
    auto camera = std::make_shared<ConfigModel>();
    root->BindValue<ConfigModel>(camera, Scope::Local, "Main Camera");
    EXPECT_EQ(root->Get<ConfigModel>("Main Camera"), camera);
    EXPECT_FALSE(root->HasBinding<ConfigModel>());
    try {
        root->Get<GamestateService>("Main Canvas");
        FAIL() << "expected an error";
    } catch (const InjectionError& e) {
        EXPECT_NE(std::string(e.what()).find("GamestateService"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Main Canvas"), std::string::npos);
    }
}

TEST_F(InjectorTest, InjectFetchesDependenciesThenPostConstructsAndToleratesASecondTime) {
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    root->BindSingleton<IMessageHandler, GamestateService>(Scope::CrossContext);
    Dependent object;
    child->Inject(object);
    EXPECT_EQ(object.config, root->Get<ConfigModel>());
    EXPECT_EQ(object.postConstructs, 1);
    // The second pass runs both hooks again and fetches the dependencies anew; as they are
    // singletons, config ends up as the same object.
    child->Inject(object);
    EXPECT_EQ(object.injections, 2);
    EXPECT_EQ(object.postConstructs, 2);
    EXPECT_EQ(object.config, root->Get<ConfigModel>());
}

TEST_F(InjectorTest, LazySingletonsAreInjectedInTheContextThatBoundThem) {
    // The child's own ConfigModel must not leak into a shared singleton created from the child.
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    root->BindSingleton<IMessageHandler, GamestateService>(Scope::CrossContext);
    root->BindSingleton<Dependent>(Scope::CrossContext);
    child->BindSingleton<ConfigModel>(Scope::Local);
    // The child asks first, so the object is built on its request. It still has to receive the
    // root's ConfigModel, because its own binding was made in the root.
    auto shared = child->Get<Dependent>();
    EXPECT_EQ(shared->config, root->Get<ConfigModel>());
    EXPECT_NE(shared->config, child->Get<ConfigModel>());
}

TEST_F(InjectorTest, FailedInjectionOfASingletonIsRetriedNextTime) {
    root->BindSingleton<NeedsMissing>();
    EXPECT_THROW(root->Get<NeedsMissing>(), InjectionError);
    root->BindSingleton<GamestateService>(Scope::Local, "nowhere");
    // The failed attempt must not leave a half-injected object behind as the finished singleton.
    // With the missing name bound, the same Get runs the injection again and succeeds.
    EXPECT_NE(root->Get<NeedsMissing>(), nullptr);
}

TEST_F(InjectorTest, SingletonsMayReferToEachOther) {
    root->BindSingleton<First>();
    root->BindSingleton<Second>();
    // First's Inject asks for Second, whose Inject asks for First while First is still being
    // injected. The injector has to hand back that unfinished instance; building another would
    // recurse and the last check would fail.
    auto first = root->Get<First>();
    ASSERT_NE(first->second, nullptr);
    EXPECT_EQ(first->second->first.lock(), first);
}

TEST_F(InjectorTest, NewPerInjectionCycleIsAnErrorNotAStackOverflow) {
    // Each Loop needs a further new Loop, so only a check inside the injector can end the
    // recursion.
    root->BindNew<Loop>();
    EXPECT_THROW(root->Get<Loop>(), InjectionError);
}

TEST_F(InjectorTest, ListsBindingsImplementingAnInterfaceInBindingOrder) {
    root->BindSingleton<RankingsService>(Scope::CrossContext);
    root->BindSingleton<ConfigModel>(Scope::CrossContext);
    child->BindNew<PlayerService>(Scope::Local);
    root->BindSingleton<Keys<IHandler, PlayerService>, PlayerService>(Scope::CrossContext);

    // Four bindings exist, and ConfigModel drops out because it is no IHandler. The rest come in
    // the order of the Bind calls above, not grouped by injector: the rankings with id 2, the
    // child's player with 1, the root's player with 1. The last has two keys yet is listed once.
    auto fromChild = child->GetAllImplementing<IHandler>();
    ASSERT_EQ(fromChild.size(), 3u);
    EXPECT_EQ(fromChild[0]->Id(), 2);
    EXPECT_EQ(fromChild[1]->Id(), 1);
    EXPECT_EQ(fromChild[2]->Id(), 1);
    // Singletons give their instance, correctly adjusted to the interface.
    EXPECT_EQ(fromChild[0].get(), static_cast<IHandler*>(root->Get<RankingsService>().get()));
    EXPECT_EQ(fromChild[2], root->Get<IHandler>());

    auto fromRoot = root->GetAllImplementing<IHandler>();
    EXPECT_EQ(fromRoot.size(), 2u) << "the child's own binding is not the root's";
    EXPECT_TRUE(root->GetAllImplementing<IMessageHandler>().empty());
}

TEST_F(InjectorTest, RuntimeValueResolvesByItsDynamicType) {
    PlayerService service;
    IHandler* asInterface = &service;
    // typeid on the dereferenced interface gives PlayerService, the dynamic type. The stored
    // address must fit that type, and IHandler is a second base at an offset, so dynamic_cast to
    // void* fetches the start of the whole object. The aliasing constructor over an empty
    // shared_ptr owns nothing, so the binding does not delete the local service.
    root->BindRuntimeValue(
        typeid(*asInterface),
        std::shared_ptr<void>(std::shared_ptr<void>(), dynamic_cast<void*>(asInterface)));
    EXPECT_EQ(root->Get<PlayerService>().get(), &service);
    EXPECT_TRUE(root->Unbind(typeid(PlayerService)));
    EXPECT_FALSE(root->HasBinding<PlayerService>());
}

TEST_F(InjectorTest, ChildCrossContextBindingIsSeenByTheRootAndOtherChildren) {
    auto other = Injector::CreateChild(*root);
    GamestateService view;
    // CrossContext puts a child's binding where the root and its other children find it, and the
    // child can take it away again for its sibling too.
    child->BindValue<GamestateService>(view, Scope::CrossContext);
    EXPECT_EQ(root->Get<GamestateService>().get(), &view);
    EXPECT_EQ(other->Get<GamestateService>().get(), &view);
    EXPECT_TRUE(child->Unbind<GamestateService>());
    EXPECT_FALSE(other->HasBinding<GamestateService>());
}

TEST_F(InjectorTest, CreateMakesAnInjectedObject) {
    root->BindSingleton<ConfigModel>();
    root->BindSingleton<IMessageHandler, GamestateService>();
    // Dependent itself has no binding: Create builds the object directly, then injects it and runs
    // PostConstruct.
    auto object = root->Create<Dependent>();
    EXPECT_EQ(object->config, root->Get<ConfigModel>());
    EXPECT_EQ(object->postConstructs, 1);
}

}  // namespace
}  // namespace baize::inject
