// SPDX-License-Identifier: MIT
// Controls as components: published defaults, setters, parent values, windows that
// appear when shown, and the tree in stored descriptions.
#include "TestControls.h"

#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

namespace vcl::test {

// Supplies the class data of the two test controls and checks controls as components, mostly
// without input or painting. Stored-form tests write a form to text, search the text or read it
// into a second form, and compare. Others replace a control's window procedure to count or record
// messages, then pass them on to the old one. Controls without an owner are freed by their parent,
// by an owning pointer or by the test itself.
VCL_CLASS_IMPL(TTestControl) {}
VCL_CLASS_IMPL(TTestGraphic) {}

// Lets the reader create these classes from the names in stored text. It stands outside the
// unnamed namespace, so other test files can call it too. SetUp runs it before each test, so
// registering a class again has to be accepted.
void RegisterTestControls() {
    RegisterClass(TTestControl::StaticClass());
    RegisterClass(TTestGraphic::StaticClass());
    RegisterClass(TForm::StaticClass());
}

namespace {

// Makes no form in SetUp. Some tests use controls without any window, some build their own form,
// and those that need a ready one call MakeForm().
class ControlsTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        RegisterTestControls();
        EventLog().clear();
    }
};

TEST_F(ControlsTest, NewControlsWriteOnlyTheirBounds) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("Form1");
    auto* a = new TTestControl(form.get());
    a->SetName("A");
    a->SetParent(form.get());
    String text = ComponentToText(form.get());
    std::size_t block = text.find("object A: TTestControl");
    ASSERT_NE(block, String::npos) << text;
    // Cuts off the form's own properties, which come first and could otherwise satisfy or spoil
    // the searches for Color or Font below.
    String inner = text.substr(block);
    EXPECT_NE(inner.find("Left = 0"), String::npos);
    EXPECT_NE(inner.find("Width = 50"), String::npos);
    EXPECT_EQ(inner.find("Color"), String::npos) << inner;   // ParentColor
    EXPECT_EQ(inner.find("Font."), String::npos) << inner;   // ParentFont
    EXPECT_EQ(inner.find("Anchors"), String::npos) << inner; // the default [akLeft, akTop]
    EXPECT_EQ(inner.find("Visible"), String::npos) << inner;
    // csSetCaption: a caption that showed the (empty) name follows it.
    EXPECT_NE(inner.find("Caption = 'A'"), String::npos) << inner;
    EXPECT_NE(inner.find("TabOrder = 0"), String::npos) << inner;
}

TEST_F(ControlsTest, ChangedPropertiesAreWrittenAndReadBackUnderTheirParent) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("Form1");
    auto* panel = new TTestControl(form.get());
    panel->SetName("Panel");
    panel->SetParent(form.get());
    panel->SetAlign(alLeft);
    panel->SetColor(clRed);
    panel->SetCursor(crHandPoint);
    panel->SetHint("tip");
    panel->SetShowHint(true);
    auto* g = new TTestGraphic(form.get());
    g->SetName("G");
    // The form owns G but the panel is its parent. The stored text nests by parent, so reading has
    // to restore both relations.
    g->SetParent(panel);
    g->SetBounds(3, 4, 5, 6);
    g->SetAnchors(TAnchors{akRight, akBottom});
    g->Font()->SetName("Arial");
    String text = ComponentToText(form.get());
    EXPECT_NE(text.find("Align = alLeft"), String::npos) << text;
    EXPECT_NE(text.find("Color = clRed"), String::npos) << text;
    EXPECT_NE(text.find("Cursor = crHandPoint"), String::npos) << text;
    EXPECT_NE(text.find("Anchors = [akRight, akBottom]"), String::npos) << text;
    EXPECT_NE(text.find("Font.Name = 'Arial'"), String::npos) << text;
    // Nobody set ParentFont; naming a font of its own turned it off.
    EXPECT_NE(text.find("ParentFont = False"), String::npos) << text;

    TOwnedPtr<TForm> copy(new TForm(nullptr));
    ReadRootComponent(copy.get(), text, "copy.dfm");
    auto* panel2 = As<TTestControl>(copy->FindComponent("Panel"));
    auto* g2 = As<TTestGraphic>(copy->FindComponent("G"));
    // Stops here if either control is missing, as both pointers are used below.
    ASSERT_TRUE(panel2 && g2);
    EXPECT_EQ(panel2->Parent(), copy.get());
    EXPECT_EQ(g2->Parent(), panel2);
    EXPECT_EQ(g2->BoundsRect(), Bounds(3, 4, 5, 6));
    EXPECT_EQ(panel2->Color(), clRed);
    EXPECT_FALSE(panel2->ParentColor());
    EXPECT_EQ(panel2->Cursor(), crHandPoint);
    EXPECT_EQ(g2->Font()->Name(), "Arial");
    EXPECT_FALSE(g2->ParentFont());
    // Writing the copy must give the same text again, which also covers properties not checked one
    // by one, such as Align, Hint and Anchors.
    EXPECT_EQ(ComponentToText(copy.get()), text);
}

TEST_F(ControlsTest, SettersNotifyOnlyOnChange) {
    TOwnedPtr<TTestControl> c(new TTestControl(nullptr));
    int colors = 0, texts = 0, enabled = 0;
    // The control has no parent and no window, yet its setters still reach the window procedure,
    // so the notifications can be counted here.
    c->SetWindowProc([&, base = c->WindowProc()](TMessage& m) {
        if (m.Msg == CM_COLORCHANGED) ++colors;
        if (m.Msg == CM_TEXTCHANGED) ++texts;
        if (m.Msg == CM_ENABLEDCHANGED) ++enabled;
        base(m);
    });
    c->SetColor(clRed);
    c->SetColor(clRed);
    c->SetCaption("x");
    c->SetCaption("x");
    c->SetEnabled(false);
    c->SetEnabled(false);
    // Each setter ran twice with the same value, and the second call must send nothing.
    EXPECT_EQ(colors, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(enabled, 1);
}

TEST_F(ControlsTest, ChildrenFollowTheParentsFontColorAndShowHint) {
    TOwnedPtr<TTestControl> parent(new TTestControl(nullptr));
    parent->SetColor(clYellow);
    parent->Font()->SetName("Courier New");
    parent->SetShowHint(true);
    auto* child = new TTestGraphic(nullptr);
    // The child takes over values that the parent had before it was attached. The changes further
    // down test that later ones are passed on as well.
    child->SetParent(parent.get());
    EXPECT_EQ(child->Color(), clYellow);
    EXPECT_TRUE(child->ParentColor());
    EXPECT_EQ(child->Font()->Name(), "Courier New");
    EXPECT_TRUE(child->ParentFont());
    EXPECT_TRUE(child->ShowHint());
    parent->SetColor(clLime);
    parent->Font()->SetSize(14);
    EXPECT_EQ(child->Color(), clLime);
    EXPECT_EQ(child->Font()->Size(), 14);
    child->SetColor(clBlue); // own value from now on
    parent->SetColor(clRed);
    EXPECT_EQ(child->Color(), clBlue);
    EXPECT_FALSE(child->ParentColor());
    child->SetParentColor(true);
    // The child takes the parent's present red, not the lime it had last followed.
    EXPECT_EQ(child->Color(), clRed);
}

TEST_F(ControlsTest, WindowsAreMadeWhenTheFormShows) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* outer = new TTestControl(form.get());
    outer->SetParent(form.get());
    auto* inner = new TTestControl(form.get());
    inner->SetParent(outer);
    auto* hidden = new TTestControl(form.get());
    hidden->SetParent(form.get());
    hidden->SetVisible(false);
    // Setting parents builds the control tree without making windows.
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(inner->HandleAllocated());
    form->Show();
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_TRUE(inner->HandleAllocated());
    EXPECT_TRUE(inner->Showing());
    EXPECT_EQ(GetParent(inner->Handle()), outer->Handle());
    EXPECT_TRUE(IsWindowVisible(inner->Handle()));
    // The form's Show() skips hidden children; their window is made when they are shown
    // themselves.
    EXPECT_FALSE(hidden->HandleAllocated());
    hidden->Show();
    EXPECT_TRUE(hidden->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(hidden->Handle()));
    outer->Hide();
    EXPECT_FALSE(IsWindowVisible(inner->Handle()));
    // Inner's own Visible was not touched. It stops showing because its parent is hidden.
    EXPECT_FALSE(inner->IsShowing());
    // Moving a windowed control to another parent makes its window again there.
    inner->SetParent(form.get());
    EXPECT_TRUE(inner->HandleAllocated());
    EXPECT_EQ(GetParent(inner->Handle()), form->Handle());
}

TEST_F(ControlsTest, CreateParamsDecideTheWindowAndRecreateWndAppliesNewOnes) {
    MakeForm();
    auto* c = new TTestControl(Form());
    c->SetParent(Form());
    // Valid until RecreateWnd() below; after that the handle has to be asked for again.
    HWND first = c->Handle();
    EXPECT_NE(GetWindowLong(first, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    EXPECT_NE(GetWindowLong(first, GWL_STYLE) & WS_CLIPCHILDREN, 0); // csAcceptsControls
    EXPECT_NE(GetClassLong(first, GCL_STYLE) & CS_DBLCLKS, 0);
    c->ExtraExStyle = WS_EX_CLIENTEDGE;
    c->SetStyle(c->ControlStyle() - csDoubleClicks);
    // The extended style and the double-click class style are both read while a window is created,
    // so the two changes above reach the system just here.
    c->RecreateWnd();
    EXPECT_NE(GetWindowLong(c->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(GetClassLong(c->Handle(), GCL_STYLE) & CS_DBLCLKS, 0);
    // The control is 50 wide and the client edge takes 2 pixels on each side, leaving 46.
    EXPECT_EQ(c->ClientWidth(), 46);
}

TEST_F(ControlsTest, ADisabledControlHasADisabledWindow) {
    MakeForm();
    auto* c = new TTestControl(Form());
    c->SetParent(Form());
    c->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(c->Handle()));
    c->SetEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(c->Handle()));
}

TEST_F(ControlsTest, FreeingAParentFreesChildrenNobodyOwns) {
    auto* parent = new TTestControl(nullptr);
    auto* child = new TTestGraphic(nullptr);
    // Neither control has the parent as its owner: this one has no owner at all, and the second
    // belongs to the form.
    child->SetParent(parent);
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* owned = new TTestGraphic(form.get());
    owned->SetParent(parent);
    owned->FreeNotification(form.get());
    parent->Free();
    // Both went with their parent; the owned one left its owner first.
    EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(ControlsTest, ControlAtPosFindsTheTopmostVisibleChild) {
    TOwnedPtr<TTestControl> parent(new TTestControl(nullptr));
    parent->SetBounds(0, 0, 100, 100);
    auto* low = new TTestGraphic(parent.get());
    low->SetParent(parent.get());
    low->SetBounds(10, 10, 30, 30);
    auto* high = new TTestGraphic(parent.get());
    high->SetParent(parent.get());
    high->SetBounds(20, 20, 30, 30);
    // (25, 25) lies in both children, and the one added later is on top.
    EXPECT_EQ(parent->ControlAtPos({25, 25}, false), high);
    EXPECT_EQ(parent->ControlAtPos({15, 15}, false), low);
    EXPECT_EQ(parent->ControlAtPos({5, 5}, false), nullptr);
    high->SetEnabled(false);
    // With false a disabled control is passed over and the one beneath is found; with true it
    // counts.
    EXPECT_EQ(parent->ControlAtPos({25, 25}, false), low);
    EXPECT_EQ(parent->ControlAtPos({25, 25}, true), high);
    low->BringToFront();
    high->SetEnabled(true);
    EXPECT_EQ(parent->ControlAtPos({25, 25}, false), low);
    // The order of Controls() is the stacking order, so of two children the front one has index 1.
    EXPECT_EQ(parent->Controls(1), low);
}

TEST_F(ControlsTest, TheParentHearsOfChildrenComingAndGoing) {
    TOwnedPtr<TTestControl> parent(new TTestControl(nullptr));
    std::vector<std::string> seen;
    parent->SetWindowProc([&, base = parent->WindowProc()](TMessage& m) {
        if (m.Msg == CM_CONTROLLISTCHANGE || m.Msg == CM_CONTROLCHANGE) {
            TCMControlChange cc(m);
            // ContainsControl() also accepts the control itself, so the parent has to be ruled out
            // separately.
            bool listed = parent->ContainsControl(cc.Control()) && cc.Control() != parent.get();
            seen.push_back(std::string(m.Msg == CM_CONTROLLISTCHANGE ? "list " : "change ") +
                           (cc.Inserting() ? "in " : "out ") + (listed ? "listed" : "unlisted"));
        }
        base(m);
    });
    auto* child = new TTestGraphic(nullptr);
    child->SetParent(parent.get());
    child->SetParent(nullptr);
    // The list message comes first on the way in and last on the way out, while the child is not
    // listed. Both change messages arrive while it is, so their handlers can still find it among
    // the children.
    EXPECT_EQ(seen, (std::vector<std::string>{"list in unlisted", "change in listed", "change out listed",
                                              "list out unlisted"}));
    // It has neither parent nor owner by now, so the test has to free it.
    child->Free();
}

TEST_F(ControlsTest, PerformAndBroadcastReachTheHandlers) {
    TOwnedPtr<TTestControl> parent(new TTestControl(nullptr));
    std::vector<TControl*> reached;
    for (int i = 0; i < 3; ++i) {
        auto* c = new TTestGraphic(parent.get());
        c->SetParent(parent.get());
        // c and i are captured by value, because each handler must keep those of its own turn of
        // the loop.
        c->SetWindowProc([&reached, c, i, base = c->WindowProc()](TMessage& m) {
            if (m.Msg == WM_USER + 7) {
                reached.push_back(c);
                if (i == 1) m.Result = 1; // the second answers: the broadcast stops
                return;
            }
            base(m);
        });
    }
    TMessage m{WM_USER + 7, 0, 0, 0};
    parent->Broadcast(m);
    // A nonzero result ends the broadcast, so the third child is not asked.
    EXPECT_EQ(reached.size(), 2u);
    EXPECT_EQ(m.Result, 1);
    // Perform() hands the message to the window procedure directly and returns its result, so no
    // window is needed.
    EXPECT_EQ(parent->Perform(CM_HITTEST, 0, 0), HTCLIENT);
}

} // namespace
} // namespace vcl::test
