/*
 * Follows two mediators through the life of a view. Each Recorder fetches the journal in Inject
 * and writes a line when it is registered and when it is removed, so the journal shows which hooks
 * ran and in what order. Inject has to come before OnRegister, since Note uses the journal without
 * a check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "inject/Injector.h"
#include "inject/MediationBinder.h"

namespace baize::inject {
namespace {

struct Journal {
    std::vector<std::string> lines;
};

class View {
public:
    virtual ~View() = default;
    std::string name = "view";
};
class SpecialView : public View {};

// Records its life in the journal it is injected with.
template <int N>
class Recorder : public MediatorOf<View> {
public:
    void Inject(Injector& injector) { journal = injector.Get<Journal>(); }
    void OnRegister() override { Note("register"); }
    void OnRemove() override { Note("remove"); }
    std::shared_ptr<Journal> journal;

private:
    void Note(const char* what) {
        // View is here the member inherited from MediatorOf, which hides the class of the same
        // name; N tells the two mediators of one view apart.
        journal->lines.push_back(View->name + " " + std::to_string(N) + " " + what);
    }
};

TEST(MediationBinder, MappedViewsGetInjectedMediatorsUntilTheyGo) {
    auto injector = Injector::CreateRoot();
    auto journal = std::make_shared<Journal>();
    injector->BindValue<Journal>(journal);
    MediationBinder binder;
    binder.Map<View, Recorder<1>>();
    binder.Map<View, Recorder<2>>();

    View view;
    EXPECT_TRUE(binder.Register(typeid(view), MediationBinder::ViewKey(view), *injector));
    // A second registration keeps the mediators the view has.
    EXPECT_TRUE(binder.Register(typeid(view), MediationBinder::ViewKey(view), *injector));
    ASSERT_NE(binder.MediatorsOf(&view), nullptr);
    EXPECT_EQ(binder.MediatorsOf(&view)->size(), 2u);

    // Views are matched by their exact type.
    SpecialView special;
    special.name = "special";
    EXPECT_FALSE(binder.Register(typeid(special), MediationBinder::ViewKey(special), *injector));
    EXPECT_EQ(binder.MediatorsOf(MediationBinder::ViewKey(special)), nullptr);

    binder.Remove(MediationBinder::ViewKey(view));
    binder.Remove(MediationBinder::ViewKey(view));
    EXPECT_EQ(binder.MediatorsOf(&view), nullptr);
    // One register line per mediator shows that the second Register ran no hooks, and the second
    // Remove likewise added nothing. Removal runs in the reverse order of mapping.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"view 1 register", "view 2 register",
                                                        "view 2 remove", "view 1 remove"}));
}

}  // namespace
}  // namespace baize::inject
