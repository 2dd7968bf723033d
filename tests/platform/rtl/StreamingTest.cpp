// SPDX-License-Identifier: MIT
// Reading and writing stored descriptions with small classes of our own: every class
// counts its live instances, so each test can show that nothing stays behind.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/Modules.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

using namespace vcl;

namespace {

// ---- Test classes ---------------------------------------------------------------------------

int gLive = 0;
// A class takes part in the count by holding one of these as a member. The member is built and
// destroyed with its holder, also when a later member's constructor throws, so the count stays
// balanced. Copying is deleted because a copy would lower the count on destruction without having
// raised it, and that makes each holder non-copyable too.
struct TLive {
    TLive() { ++gLive; }
    ~TLive() { --gLive; }
    TLive(const TLive&) = delete;
    TLive& operator=(const TLive&) = delete;
};

std::vector<String> gLoaded;                    // Loaded calls in order; "!" marks a missing csLoading
// One entry is added for each SetCaption call, from the reader and from test code alike. A test
// that checks the size must know about both kinds of call.
std::vector<TComponentState> gCaptionSetStates; // states seen by TStmLabel::SetCaption
std::vector<TComponentState> gCaptionGetStates; // states seen by TStmLabel::Caption

enum TStmAlign { saNone, saTop, saBottom, saClient };
// The static inside the function is built at the first call, so a class description that asks for
// it early still gets a finished object. The names stand in the order of the enumerators: saClient
// has the value 3 and is the fourth name. A new enumerator needs its name at the same position.
const TEnumInfo& StmAlignInfo() {
    static const TEnumInfo info{"TStmAlign", {"saNone", "saTop", "saBottom", "saClient"}};
    return info;
}
enum TStmStyle { ssBold, ssItalic, ssUnderline };
using TStmStyles = TSet<TStmStyle>;
const TEnumInfo& StmStyleInfo() {
    static const TEnumInfo info{"TStmStyle", {"ssBold", "ssItalic", "ssUnderline"}};
    return info;
}

// The literal does not fit a signed int, so the cast wraps it to -16777201. Properties hold
// colours as int, and the lookup table must contain this same negative value, since names are
// found by comparing it with the widened 64-bit property value.
constexpr int clStmBtnFace = static_cast<int>(0xFF00000Fu);
constexpr int clStmRed = 0x0000FF;

// Registers two lookups under the name TStmColor, one from identifier to number for reading and
// one from number to identifier for writing. The table is static, so the lambdas use it without a
// capture and it still exists when they run long after this function has returned.
void RegisterStmColors() {
    static const std::pair<const char*, int> table[] = {
        {"clBlack", 0}, {"clRed", clStmRed}, {"clBtnFace", clStmBtnFace}};
    RegisterIntegerConsts("TStmColor", TIntegerIdents{[](std::string_view ident, std::int64_t& v) {
                                                          // The comparison ignores case. The comma expression
                                                          // assigns the result first and then returns true.
                                                          // When nothing matches, v is left as it was and
                                                          // false is returned, which the reader reports as an
                                                          // unknown identifier, as with clNoSuchColour.
                                                          for (auto& [n, c] : table)
                                                              if (SameText(n, ident)) return v = c, true;
                                                          return false;
                                                      },
                                                      [](std::int64_t v, String& ident) {
                                                          // A number without an entry gives false, and the
                                                          // writer then falls back to the plain integer:
                                                          // 0x123456 comes out as 1193046, while 0x0000FF
                                                          // comes out as clRed.
                                                          for (auto& [n, c] : table)
                                                              if (c == v) return ident = n, true;
                                                          return false;
                                                      }});
}

// The classes here call this before the inherited Loaded, so the state it records is the one left
// by the reader, not one changed by the base class. A component B that is still loading is logged
// as "B", otherwise as "!B".
void LogLoaded(TComponent* c) {
    gLoaded.push_back((c->ComponentState().Contains(csLoading) ? "" : "!") + c->Name());
}

class TStmShadow : public TPersistent {
    VCL_CLASS(TStmShadow, TPersistent)
public:
    int Offset() const { return FOffset; }
    void SetOffset(int v) { FOffset = v; }

private:
    TLive FLive;
    int FOffset = 0;
};
// The default must equal the initial value of FOffset. The writer leaves out a value equal to the
// default, so a different number here would drop a real setting or write an untouched one.
VCL_CLASS_IMPL(TStmShadow) {
    c.Integer("Offset", &TStmShadow::Offset, &TStmShadow::SetOffset).Default(0);
}

// A persistent object that is not a component: it has no owner and is reached through the label
// that holds it. Its properties therefore appear in the label's text with a dotted path, and the
// shadow inside it adds one more part, as in Font.Shadow.Offset.
class TStmFont : public TPersistent {
    VCL_CLASS(TStmFont, TPersistent)
public:
    const String& Name() const { return FName; }
    void SetName(const String& v) { FName = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TStmStyles Style() const { return FStyle; }
    void SetStyle(TStmStyles v) { FStyle = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    TStmShadow* Shadow() const { return FShadow.get(); }

private:
    TLive FLive;
    // Created together with the font and never replaced, so Shadow() has an object to return as
    // long as the font lives. Reading changes that object in place.
    std::unique_ptr<TStmShadow> FShadow = std::make_unique<TStmShadow>();
    String FName;
    int FSize = 8;
    TStmStyles FStyle;
    int FColor = 0;
};
// Each default repeats the initial value of its field, for instance 8 for FSize. A font that was
// never touched thus adds no lines, while a size of 9 gives "Font.Size = 9". The order of the
// entries is also the order in which the writer puts them out.
VCL_CLASS_IMPL(TStmFont) {
    c.Str("Name", &TStmFont::Name, &TStmFont::SetName);
    c.Integer("Size", &TStmFont::Size, &TStmFont::SetSize).Default(8);
    c.Set("Style", &TStmFont::Style, &TStmFont::SetStyle, StmStyleInfo()).Default(TStmStyles{});
    // The name passed to Idents must be the one used in RegisterStmColors, since that string is
    // the sole link between this property and the colour names.
    c.Integer("Color", &TStmFont::Color, &TStmFont::SetColor).Default(0).Idents("TStmColor");
    // There is no setter: the object cannot be replaced, and the reader goes through the getter to
    // set properties inside it. Assigning a plain value, as the error test does with "Font = 1",
    // is refused.
    c.Object("Shadow", &TStmFont::Shadow, nullptr);
}

// Binary data through DefineProperties, like a bitmap's "Data".
class TStmGlyph : public TPersistent {
    VCL_CLASS(TStmGlyph, TPersistent)
public:
    TBytes Data;
    void DefineProperties(TFiler* Filer) override {
        // One call serves both directions. A reader uses the first function to store the bytes and
        // a writer uses the second to fetch them. The last argument tells the writer whether there
        // is something to write, so an empty glyph leaves no "Data" line, while reading does not
        // depend on it.
        Filer->DefineBinaryProperty(
            "Data", [this](const TBytes& b) { Data = b; }, [this](TBytes& b) { b = Data; }, !Data.empty());
    }

private:
    TLive FLive;
};
VCL_CLASS_IMPL(TStmGlyph) {}

// Binary data the object itself checks, as an image list does: it refuses data that is not
// its own with an error of the filer's kind.
class TStmPicture : public TComponent {
    VCL_CLASS(TStmPicture, TComponent)
public:
    using TComponent::TComponent;
    void DefineProperties(TFiler* Filer) override {
        // The writing function is null, which is allowed because the last argument is false and so
        // nothing is ever asked of it. This class can be read from a description but puts no data
        // into one.
        Filer->DefineBinaryProperty(
            "Data",
            [](const TBytes& b) {
                // The emptiness check has to come first, since b[0] on an empty vector is
                // undefined. The error carries no position; the reader adds file, line and
                // property, giving "Form1.dfm(3): Error reading P.Data: not picture data".
                if (b.empty() || b[0] != 'P') throw EReadError("not picture data");
            },
            nullptr, false);
    }
};
VCL_CLASS_IMPL(TStmPicture) {}

// A module class that reads a description of its own while it is made, as a form does.
String gNestedText;
class TStmNested : public TComponent {
    VCL_CLASS(TStmNested, TComponent)
public:
    // The base class is complete before the nested read starts, so the reader already has a valid
    // component to fill. A failure leaves through this constructor, the object never comes into
    // being, and the outer reader has to report the error. The global text must be set before an
    // instance is made.
    explicit TStmNested(TComponent* AOwner) : TComponent(AOwner) {
        ReadRootComponent(this, gNestedText, "TStmNested.dfm");
    }
};
VCL_CLASS_IMPL(TStmNested) {}

class TStmMenu : public TComponent {
    VCL_CLASS(TStmMenu, TComponent)
public:
    using TComponent::TComponent;
    void Loaded() override {
        LogLoaded(this);
        TComponent::Loaded();
    }

private:
    TLive FLive;
};
VCL_CLASS_IMPL(TStmMenu) {}

class TStmAction : public TComponent {
    VCL_CLASS(TStmAction, TComponent)
public:
    using TComponent::TComponent;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    void Loaded() override {
        LogLoaded(this);
        TComponent::Loaded();
    }

private:
    TLive FLive;
    String FCaption;
};
VCL_CLASS_IMPL(TStmAction) {
    c.Str("Caption", &TStmAction::Caption, &TStmAction::SetCaption);
}

// Controls: owned by the root, written under their parent.
void ChildrenOf(TComponent* parent, TComponent* root, const TGetChildProc& proc) {
    // Ownership is flat and parenthood is a tree: the root owns the controls at every depth, so
    // the search runs over the root's components and not over the parent's. Children come out in
    // the order in which the root got them. Components without a parent, such as menus, are passed
    // over here.
    for (int i = 0; i < root->ComponentCount(); ++i) {
        TComponent* c = root->Components(i);
        if (c->HasParent() && c->GetParentComponent() == parent) proc(c);
    }
}

class TStmControl : public TComponent {
    VCL_CLASS(TStmControl, TComponent)
public:
    using TComponent::TComponent;
    // The parent is a plain pointer and implies no ownership; the owner given to the constructor
    // frees the control. HasParent answers true even while FParent is null, because it tells what
    // kind of component this is and not whether a parent has been set.
    TComponent* GetParentComponent() const override { return FParent; }
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* Value) override { FParent = Value; }
    // Each control lists its own direct children, and the writer calls this again for each of
    // them, which yields the nested objects. The inherited version is not called, so a menu owned
    // by a label that is written as root does not appear in the text.
    void GetChildren(const TGetChildProc& proc, TComponent* Root) override { ChildrenOf(this, Root, proc); }

private:
    TComponent* FParent = nullptr;
};
VCL_CLASS_IMPL(TStmControl) {}

class TStmLabel : public TStmControl {
    VCL_CLASS(TStmLabel, TStmControl)
public:
    using TStmControl::TStmControl;
    // Reading the caption has a side effect on the global list, even though the method is const.
    // That is how a test sees the component's state in the middle of writing, and why it empties
    // the list right before the call it wants to observe.
    const String& Caption() const {
        gCaptionGetStates.push_back(ComponentState());
        return FCaption;
    }
    void SetCaption(const String& v) {
        gCaptionSetStates.push_back(ComponentState());
        FCaption = v;
    }
    int Left() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    int Top() const { return FTop; }
    void SetTop(int v) { FTop = v; }
    TStmAlign Align() const { return FAlign; }
    void SetAlign(TStmAlign v) { FAlign = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    TStmFont* Font() const { return FFont.get(); }
    TStmMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TStmMenu* v) { Track(FPopupMenu, v); }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* v) { Track(FBuddy, v); }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& v) { FOnClick = v; }
    const String& Secret() const { return FSecret; }
    void SetSecret(const String& v) { FSecret = v; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& v) { FHint = v; }
    int Limit() const { return FLimit; }
    void SetLimit(int v) {
        // The check stands before the assignment, so a refused value leaves the old limit in
        // place. The exception is not one of the reader's own kind; the error test expects it back
        // as an EReadError that names Label1.Limit and the line.
        if (v < 0) throw EInvalidOperation("Limit must not be negative");
        FLimit = v;
    }

    void Loaded() override {
        LogLoaded(this);
        TStmControl::Loaded();
    }
    // Counterpart of Track: when a referenced component is about to go, the pointer to it is
    // reset, so neither property is left dangling. The two checks are independent of each other
    // because PopupMenu and Buddy may refer to the same menu, and then both must be reset.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TStmControl::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        if (AComponent == FPopupMenu) FPopupMenu = nullptr;
        if (AComponent == FBuddy) FBuddy = nullptr;
    }

private:
    // Stores the reference and asks its target to announce its destruction, which matters for
    // targets that belong to a different owner, such as an action in a data module. Null is
    // accepted and just empties the field.
    template <class T> void Track(T*& field, T* v) {
        field = v;
        if (v) v->FreeNotification(this);
    }

    TLive FLive;
    String FCaption;
    int FLeft = 0;
    int FTop = 0;
    TStmAlign FAlign = saNone;
    bool FVisible = true;
    double FRatio = 0;
    std::unique_ptr<TStmFont> FFont = std::make_unique<TStmFont>();
    TStmMenu* FPopupMenu = nullptr;
    TComponent* FBuddy = nullptr;
    TNotifyEvent FOnClick;
    String FSecret;
    bool FShowHint = false;
    String FHint;
    int FLimit = 0;
};
VCL_CLASS_IMPL(TStmLabel) {
    c.Str("Caption", &TStmLabel::Caption, &TStmLabel::SetCaption);
    // With no default there is no value the writer could skip, so Left appears even when it is 0.
    // This is why the expected texts for untouched labels still contain "Left = 0".
    c.Integer("Left", &TStmLabel::Left, &TStmLabel::SetLeft).NoDefault();
    c.Integer("Top", &TStmLabel::Top, &TStmLabel::SetTop).Default(0);
    c.Enum("Align", &TStmLabel::Align, &TStmLabel::SetAlign, StmAlignInfo()).Default(saNone);
    c.Boolean("Visible", &TStmLabel::Visible, &TStmLabel::SetVisible).Default(true);
    c.Float("Ratio", &TStmLabel::Ratio, &TStmLabel::SetRatio);
    c.Object("Font", &TStmLabel::Font, nullptr);
    c.Component("PopupMenu", &TStmLabel::PopupMenu, &TStmLabel::SetPopupMenu);
    c.Component("Buddy", &TStmLabel::Buddy, &TStmLabel::SetBuddy);
    c.Event("OnClick", &TStmLabel::OnClick, &TStmLabel::SetOnClick);
    // The fixed false keeps the property out of the written text whatever its value is. After a
    // round trip the new object therefore has the initial empty string.
    c.Str("Secret", &TStmLabel::Secret, &TStmLabel::SetSecret).Stored(false);
    c.Boolean("ShowHint", &TStmLabel::ShowHint, &TStmLabel::SetShowHint).Default(false);
    // The decision is taken by calling ShowHint on the object being written. A label with Hint "h"
    // and ShowHint false writes no hint; once ShowHint is true, both lines appear.
    c.Str("Hint", &TStmLabel::Hint, &TStmLabel::SetHint).Stored(&TStmLabel::ShowHint);
    c.Integer("Limit", &TStmLabel::Limit, &TStmLabel::SetLimit).Default(0);
}

class TStmPanel : public TStmLabel {
    VCL_CLASS(TStmPanel, TStmLabel)
public:
    using TStmLabel::TStmLabel;
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v) { FBevelWidth = v; }

private:
    int FBevelWidth = 1;
};
VCL_CLASS_IMPL(TStmPanel) {
    // This changes just what the writer compares with; the field still starts as true, inherited
    // from the label. A new panel therefore writes "Visible = True", and a hidden one writes
    // nothing. Whoever changes the default here must not expect new panels to start out hidden.
    c.Redeclare("Visible").Default(false);
    c.Integer("BevelWidth", &TStmPanel::BevelWidth, &TStmPanel::SetBevelWidth).Default(1);
}

// A frame: it makes a component of its own, which references reach through it.
class TStmFrame : public TStmControl {
    VCL_CLASS(TStmFrame, TStmControl)
public:
    // The menu is owned by the frame, not by the form, and is freed with it. A search by name in
    // the form does not find "Inner" directly, so a reference needs the path Frame1.Inner.
    explicit TStmFrame(TComponent* AOwner) : TStmControl(AOwner) { (new TStmMenu(this))->SetName("Inner"); }

private:
    TLive FLive;
};
VCL_CLASS_IMPL(TStmFrame) {}

// An item of a collection is not a component: it has no name and takes no part in the ownership
// list. The action is a plain pointer that the item does not own, and events are bound to the
// root's methods just as they are for components.
class TStmSection : public TCollectionItem {
    VCL_CLASS(TStmSection, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool v) { FExpanded = v; }
    TStmAction* Action() const { return FAction; }
    void SetAction(TStmAction* v) { FAction = v; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& v) { FOnClick = v; }

private:
    TLive FLive;
    String FCaption;
    bool FExpanded = true;
    TStmAction* FAction = nullptr;
    TNotifyEvent FOnClick;
};
VCL_CLASS_IMPL(TStmSection) {
    c.Str("Caption", &TStmSection::Caption, &TStmSection::SetCaption);
    c.Boolean("Expanded", &TStmSection::Expanded, &TStmSection::SetExpanded).Default(true);
    c.Component("Action", &TStmSection::Action, &TStmSection::SetAction);
    c.Event("OnClick", &TStmSection::OnClick, &TStmSection::SetOnClick);
}

class TStmSections : public TOwnedCollection {
    VCL_CLASS(TStmSections, TOwnedCollection)
public:
    explicit TStmSections(TPersistent* AOwner) : TOwnedCollection(AOwner, TStmSection::StaticClass()) {}
    // The cast holds because the constructor fixes the item class to TStmSection, so Add and the
    // reader create nothing else. The qualified call is needed because this method hides the
    // inherited one; without the qualifier it would call itself without end.
    TStmSection* Items(int Index) const { return static_cast<TStmSection*>(TCollection::Items(Index)); }
    int Updates = 0;

protected:
    // Counts the notifications that the collection sends about its changes, which lets a test tell
    // one grouped change from a series of single ones.
    void Update(TCollectionItem*) override { ++Updates; }
};
VCL_CLASS_IMPL(TStmSections) {}

class TStmForm : public TComponent {
    VCL_CLASS(TStmForm, TComponent)
public:
    using TComponent::TComponent;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    TStringList* Items() const { return FItems.get(); }
    TStmGlyph* Glyph() const { return FGlyph.get(); }
    TStmSections* Sections() const { return FSections.get(); }
    TStmMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TStmMenu* v) { FPopupMenu = v; }
    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& v) { FOnCreate = v; }

    void FormCreate(TObject*) { ++Created; }
    void ItemClicked(TObject*) { ++Clicks; }
    // Published although its parameter is an int, so that a description can name a method that
    // exists but does not match TNotifyEvent. That is a different error from a method that cannot
    // be found.
    void WrongSignature(int) {}
    int Created = 0;
    int Clicks = 0;

    // Controls placed directly on the form come first, then what the base class adds: components
    // without a parent, and those whose parent the root does not own. That is why Panel1 precedes
    // PopupMenu1 in the expected text. The two groups do not overlap, so nothing is written twice.
    void GetChildren(const TGetChildProc& proc, TComponent* Root) override {
        ChildrenOf(this, Root, proc);
        TComponent::GetChildren(proc, Root);
    }
    void Loaded() override {
        LogLoaded(this);
        TComponent::Loaded();
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
    }

private:
    TLive FLive;
    String FCaption;
    // Starts at the same value as the declared default, so a form whose colour was never changed
    // writes no Color line.
    int FColor = clStmBtnFace;
    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
    std::unique_ptr<TStmGlyph> FGlyph = std::make_unique<TStmGlyph>();
    // The form passes itself as owner while it is still under construction, so the collection may
    // keep the pointer but must not use the form yet. The owner is what ties items to a component,
    // which shows when a pending reference in an item sets csFixups on the form.
    std::unique_ptr<TStmSections> FSections = std::make_unique<TStmSections>(this);
    TStmMenu* FPopupMenu = nullptr;
    TNotifyEvent FOnCreate;
};
VCL_CLASS_IMPL(TStmForm) {
    c.Str("Caption", &TStmForm::Caption, &TStmForm::SetCaption);
    c.Integer("Color", &TStmForm::Color, &TStmForm::SetColor).Default(clStmBtnFace).Idents("TStmColor");
    c.Object("Items", &TStmForm::Items, nullptr);
    c.Object("Glyph", &TStmForm::Glyph, nullptr);
    c.Collection("Sections", &TStmForm::Sections, nullptr);
    c.Component("PopupMenu", &TStmForm::PopupMenu, &TStmForm::SetPopupMenu);
    c.Event("OnCreate", &TStmForm::OnCreate, &TStmForm::SetOnCreate);
    // Ties a method to the text used for it in a description. The reader looks up this name on the
    // root to bind an event, and the writer needs it for the way back. An event whose target has
    // no such name, like a lambda, is left out of the text.
    c.Method<&TStmForm::FormCreate>("FormCreate");
    c.Method<&TStmForm::ItemClicked>("ItemClicked");
    c.Method<&TStmForm::WrongSignature>("WrongSignature");
}

// Adds nothing to its base class. It exists so that a description whose header names TStmForm can
// be read into an object of a derived class.
class TStmForm2 : public TStmForm {
    VCL_CLASS(TStmForm2, TStmForm)
public:
    using TStmForm::TStmForm;
};
VCL_CLASS_IMPL(TStmForm2) {}

class TStmDataModule : public TComponent {
    VCL_CLASS(TStmDataModule, TComponent)
public:
    using TComponent::TComponent;
    void Loaded() override {
        LogLoaded(this);
        TComponent::Loaded();
    }

private:
    TLive FLive;
};
VCL_CLASS_IMPL(TStmDataModule) {}

// Items that hold items of their own: collections nested to any depth.
class TStmNode : public TCollectionItem {
    VCL_CLASS(TStmNode, TCollectionItem)
public:
    explicit TStmNode(TCollection* Collection);
    TOwnedCollection* Nodes() const { return FNodes.get(); }

private:
    TLive FLive;
    std::unique_ptr<TOwnedCollection> FNodes;
};
// Each node makes its own collection with TStmNode as item class, which lets the nesting go on
// without a fixed depth. The new collection is empty, so making one node does not create further
// ones; the recursion advances only as items are added.
TStmNode::TStmNode(TCollection* Collection)
    : TCollectionItem(Collection), FNodes(std::make_unique<TOwnedCollection>(this, TStmNode::StaticClass())) {
}
VCL_CLASS_IMPL(TStmNode) {
    c.Collection("Nodes", &TStmNode::Nodes, nullptr);
}

class TStmTree : public TComponent {
    VCL_CLASS(TStmTree, TComponent)
public:
    using TComponent::TComponent;
    TOwnedCollection* Nodes() const { return FNodes.get(); }

private:
    std::unique_ptr<TOwnedCollection> FNodes =
        std::make_unique<TOwnedCollection>(this, TStmNode::StaticClass());
};
VCL_CLASS_IMPL(TStmTree) {
    c.Collection("Nodes", &TStmTree::Nodes, nullptr);
}

// The list holds the classes that a description may name after "object", and also TStmFont, which
// is no component: without it, the test for "cannot be created as a component" would get "not
// found" instead. Item classes are left out because a collection creates its items from the class
// it was given.
void RegisterStmClasses() {
    RegisterStmColors();
    for (TClass c : {TStmForm::StaticClass(), TStmForm2::StaticClass(), TStmLabel::StaticClass(),
                     TStmPanel::StaticClass(), TStmMenu::StaticClass(), TStmAction::StaticClass(),
                     TStmDataModule::StaticClass(), TStmFont::StaticClass(), TStmFrame::StaticClass(),
                     TStmTree::StaticClass(), TStmPicture::StaticClass(), TStmNested::StaticClass()})
        RegisterClass(c);
}

// The search runs over the owner's components. Since the form owns controls at every depth, a
// label inside a panel is found from the form, with no need to go through the panel.
template <class T> T* Find(TComponent* owner, std::string_view name) {
    return As<T>(owner->FindComponent(name));
}

template <class T = TComponent>
TOwnedPtr<T> Read(std::string_view text, const String& fileName = "Form1.dfm") {
    // The result is owned by the caller: when the pointer goes out of scope, the component and
    // what it owns are freed. The file name serves the error messages and need not exist on disk.
    return TOwnedPtr<T>(As<T>(ReadComponent(text, fileName)));
}

// Runs a read that must fail with E; returns the message.
template <class E> String ReadFailure(std::string_view text, TComponent* root = nullptr) {
    try {
        // With a root the caller keeps ownership, and the object survives the failure. Without one
        // the reader creates the component itself, so a read that succeeds against expectation
        // must free the result here, or the count of live instances would report a second,
        // misleading error.
        if (root)
            ReadRootComponent(root, text, "Form1.dfm");
        else
            FreeObject(ReadComponent(text, "Form1.dfm"));
    } catch (const E& e) {
        // The wanted type is caught first; anything else falls to the next handler. Both return
        // text rather than failing on the spot, so the comparison in the test shows the actual
        // message or the wrong exception next to the expected one.
        return e.Message();
    } catch (const std::exception& e) {
        return String("wrong exception: ") + e.what();
    }
    return "(no error)";
}

class StreamingTest : public testing::Test {
protected:
    // The registrations are repeated for each test, and the logs are emptied because they are
    // globals shared by the tests. The live count is deliberately not reset: it should already be
    // zero, and setting it here would hide a leftover.
    void SetUp() override {
        RegisterStmClasses();
        gLoaded.clear();
        gCaptionSetStates.clear();
        gCaptionGetStates.clear();
    }
    // Runs after the test body has ended and its local pointers have released their objects, so a
    // remaining count is a real leftover. As nothing resets the counter, one such instance also
    // makes the tests that follow in the same process fail.
    void TearDown() override {
        EXPECT_EQ(gLive, 0) << "instances left alive";
        EXPECT_EQ(GlobalReferenceCount(), 0) << "pending references left";
    }

    // Form1 with a panel holding a label, a menu, and every kind of stored value.
    static TOwnedPtr<TStmForm> MakeForm() {
        TOwnedPtr<TStmForm> form(new TStmForm(nullptr));
        form->SetName("Form1");
        // The caption has a quote and a line break so that both escapes are needed: the quote is
        // doubled and the two control characters become #13#10, giving 'It''s'#13#10'ok'.
        form->SetCaption("It's\r\nok");
        form->SetColor(clStmRed);
        form->Items()->Add("I");
        form->Items()->Add("Love");
        // Forty bytes are more than one line of hex holds: the expected text has 32 bytes, 00 to
        // 1F, on the first line and the remaining 8, 20 to 27, on the second.
        for (int i = 0; i < 40; ++i)
            form->Glyph()->Data.push_back(static_cast<std::uint8_t>(i));
        auto* first = static_cast<TStmSection*>(form->Sections()->Add());
        first->SetCaption("First");
        first->SetExpanded(false);
        first->SetOnClick(Bind<&TStmForm::ItemClicked>(form.get()));
        static_cast<TStmSection*>(form->Sections()->Add())->SetCaption("Second");
        form->SetOnCreate(Bind<&TStmForm::FormCreate>(form.get()));

        auto* panel = new TStmPanel(form.get());
        // Owner and parent are set separately. The form frees the panel, and the parent decides
        // where the panel appears in the text. Without the parent the panel would not be listed
        // among the form's children.
        panel->SetName("Panel1");
        panel->SetParentComponent(form.get());
        panel->SetLeft(10);
        panel->SetBevelWidth(3);
        auto* label = new TStmLabel(form.get());
        label->SetName("Label1");
        // The form owns the label, but its parent is the panel, so it is written inside Panel1 and
        // not beside it.
        label->SetParentComponent(panel);
        // Chosen to make the writer break the line at a character it has to escape. The 60 x, the
        // one accented character and 3 of the y make 64 characters; the other 7 y go to the next
        // line. The accented character takes two bytes in UTF-8 but counts once and is written as
        // #233.
        label->SetCaption(String(60, 'x') + "\xC3\xA9" + String(10, 'y'));
        label->SetTop(5);
        label->SetAlign(saClient);
        label->SetVisible(false);
        label->SetRatio(0.5);
        label->Font()->SetName("Tahoma");
        label->Font()->SetStyle({ssBold, ssUnderline});
        label->Font()->SetColor(clStmBtnFace);
        label->Font()->Shadow()->SetOffset(2);
        label->SetOnClick(Bind<&TStmForm::ItemClicked>(form.get()));
        label->SetShowHint(true);
        label->SetHint("tip");
        label->SetSecret("never written");
        auto* menu = new TStmMenu(form.get());
        menu->SetName("PopupMenu1");
        form->SetPopupMenu(menu);
        label->SetPopupMenu(menu);
        // The reference points back at the root itself, which is written by the root's name,
        // Form1, and has to be resolved when the text is read again.
        label->SetBuddy(form.get());
        return form;
    }
};

// Reference text for the form built by MakeForm, character by character, so a change there needs a
// matching one here. Properties follow their order of registration, base class first, then come
// the children. The tests for files, truncation and stray bytes start from this text as well.
const String kFormText = "object Form1: TStmForm\n"
                         "  Caption = 'It''s'#13#10'ok'\n"
                         "  Color = clRed\n"
                         "  Items.Strings = (\n"
                         "    'I'\n"
                         "    'Love')\n"
                         "  Glyph.Data = {\n"
                         "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
                         "    2021222324252627}\n"
                         "  Sections = <\n"
                         "    item\n"
                         "      Caption = 'First'\n"
                         "      Expanded = False\n"
                         "      OnClick = ItemClicked\n"
                         "    end\n"
                         "    item\n"
                         "      Caption = 'Second'\n"
                         "    end>\n"
                         "  PopupMenu = PopupMenu1\n"
                         "  OnCreate = FormCreate\n"
                         "  object Panel1: TStmPanel\n"
                         "    Left = 10\n"
                         "    Visible = True\n" // the initial value, not the redeclared default
                         "    BevelWidth = 3\n"
                         "    object Label1: TStmLabel\n"
                         "      Caption =\n"
                         "        '" +
                         String(60, 'x') +
                         "'#233'yyy' +\n"
                         "        'yyyyyyy'\n"
                         "      Left = 0\n"
                         "      Top = 5\n"
                         "      Align = saClient\n"
                         "      Visible = False\n"
                         "      Ratio = 0.5\n"
                         "      Font.Name = 'Tahoma'\n"
                         "      Font.Style = [ssBold, ssUnderline]\n"
                         "      Font.Color = clBtnFace\n"
                         "      Font.Shadow.Offset = 2\n"
                         "      PopupMenu = PopupMenu1\n"
                         "      Buddy = Form1\n"
                         "      OnClick = ItemClicked\n"
                         "      ShowHint = True\n"
                         "      Hint = 'tip'\n"
                         "    end\n"
                         "  end\n"
                         "  object PopupMenu1: TStmMenu\n"
                         "  end\n"
                         "end\n";

} // namespace

// ---- Writing ----------------------------------------------------------------------------------

TEST_F(StreamingTest, WriterProducesThePlatformLayout) {
    auto form = MakeForm();
    EXPECT_EQ(ComponentToText(form.get()), kFormText);
}

TEST_F(StreamingTest, WriterSkipsDefaultsAndHonoursStoredRules) {
    struct Case {
        const char* name;
        std::function<void(TStmLabel*)> change;
        String expectedBody; // lines between the header and "end"
    };
    const Case cases[] = {
        {"untouched: only the nodefault Left", [](TStmLabel*) {}, "  Left = 0\n"},
        {"values equal to their defaults",
         [](TStmLabel* l) {
             // The setters are called, but with the default values. The writer compares values and
             // does not remember that an assignment took place, so the result is the same as for
             // an untouched label.
             l->SetTop(0);
             l->SetVisible(true);
             l->Font()->SetSize(8);
         },
         "  Left = 0\n"},
        {"stored False is never written", [](TStmLabel* l) { l->SetSecret("s"); }, "  Left = 0\n"},
        {"a stored predicate that says no", [](TStmLabel* l) { l->SetHint("h"); }, "  Left = 0\n"},
        {"a stored predicate that says yes",
         [](TStmLabel* l) {
             l->SetHint("h");
             l->SetShowHint(true);
         },
         "  Left = 0\n  ShowHint = True\n  Hint = 'h'\n"},
        {"a changed sub-object property", [](TStmLabel* l) { l->Font()->SetSize(9); },
         "  Left = 0\n  Font.Size = 9\n"},
        {"colour without a name, negative integers",
         [](TStmLabel* l) {
             l->Font()->SetColor(0x123456);
             l->SetLeft(-3);
         },
         "  Left = -3\n  Font.Color = 1193046\n"},
        {"empty set against a non-empty one", [](TStmLabel* l) { l->Font()->SetStyle({ssItalic}); },
         "  Left = 0\n  Font.Style = [ssItalic]\n"},
        {"an event bound to a lambda has no name",
         [](TStmLabel* l) { l->SetOnClick(TNotifyEvent([](TObject*) {})); }, "  Left = 0\n"},
        {"a reference to an unnamed component", [](TStmLabel* l) { l->SetBuddy(new TStmMenu(l)); },
         "  Left = 0\n"},
        {"floats with the platform's notation", [](TStmLabel* l) { l->SetRatio(-1.5e-7); },
         "  Left = 0\n  Ratio = -1.5E-7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TStmLabel> label(new TStmLabel(nullptr));
        label->SetName("L");
        // Each case gets a new label, so no change carries over to the next one. In the case of
        // the unnamed Buddy, the label owns the new menu and frees it; the menu has no name to
        // refer to, and since it has no parent the label does not list it as a child either.
        c.change(label.get());
        EXPECT_EQ(ComponentToText(label.get()), "object L: TStmLabel\n" + c.expectedBody + "end\n");
    }
}

// The redeclared default and the initial value differ, so the output is the reverse of what the
// label gives: a visible panel is written with its value, a hidden one without. A root without a
// name also loses the colon in its header.
TEST_F(StreamingTest, RedeclaredDefaultDecidesForTheDescendant) {
    TOwnedPtr<TStmPanel> panel(new TStmPanel(nullptr));
    EXPECT_EQ(ComponentToText(panel.get()), "object TStmPanel\n  Left = 0\n  Visible = True\nend\n");
    panel->SetVisible(false);
    EXPECT_EQ(ComponentToText(panel.get()), "object TStmPanel\n  Left = 0\nend\n");
}

TEST_F(StreamingTest, EmptyCollectionsListsAndDataAreNotWritten) {
    TOwnedPtr<TStmForm> form(new TStmForm(nullptr));
    form->SetName("F");
    // An item that has nothing but default values still counts: it is written as an empty "item"
    // block, because reading must restore the number of items. Only a collection without items
    // drops out entirely.
    form->Sections()->Add();
    EXPECT_EQ(ComponentToText(form.get()), "object F: TStmForm\n  Sections = <\n    item\n    end>\nend\n");
    form->Sections()->Clear();
    EXPECT_EQ(ComponentToText(form.get()), "object F: TStmForm\nend\n");
}

TEST_F(StreamingTest, EventsAreWrittenOnlyForTheRootsPublishedMethods) {
    TOwnedPtr<TStmForm> form(new TStmForm(nullptr));
    form->SetName("F");
    TOwnedPtr<TStmForm> other(new TStmForm(nullptr));
    auto* label = new TStmLabel(form.get());
    label->SetName("L");
    label->SetParentComponent(form.get());
    // Both forms have the same class and the same published method, so the name alone could be
    // written. Yet the text has no place for another object; on reading, the event would be bound
    // to the new root and thus to the wrong form.
    label->SetOnClick(Bind<&TStmForm::ItemClicked>(other.get())); // the data part is not the root
    EXPECT_EQ(ComponentToText(form.get()).find("OnClick"), String::npos);
    label->SetOnClick(Bind<&TStmForm::ItemClicked>(form.get()));
    EXPECT_NE(ComponentToText(form.get()).find("    OnClick = ItemClicked\n"), String::npos);
}

TEST_F(StreamingTest, StringsRoundTripThroughTheQuotedForm) {
    struct Case {
        String value;
        String written; // the value part of the line, or empty to check only the round trip
    };
    // This is exactly the longest run that stays on one line. With one character more, the value
    // moves to a line of its own and is split into 64 characters, a plus sign and the rest.
    const String s64(64, 'a');
    const Case cases[] = {
        {"plain", "'plain'"},
        {"'", "''''"},
        {"\t", "#9"},
        {"a\r\nb", "'a'#13#10'b'"},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80 ok", "#8364#128512' ok'"},
        {s64, "'" + s64 + "'"},
        {s64 + "b", "\n    '" + s64 + "' +\n    'b'"},
        {String(200, '\'') + "\xC3\xA9", ""},
        {String(130, 'q') + "\n", ""},
        {String("\0z", 2), "#0'z'"},
    };
    // Two checks per value: the exact text where one is given, then the way back through the
    // reader. Characters outside ASCII are written as one number per code point, so the emoji
    // gives #128512 and not a pair of surrogates. The value with the zero byte is built with an
    // explicit length, since otherwise it would end at that byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 10));
        TOwnedPtr<TStmAction> action(new TStmAction(nullptr));
        action->SetCaption(c.value);
        String text = ComponentToText(action.get());
        if (!c.written.empty()) {
            // When the value begins on its own line, there is no blank after the equals sign;
            // otherwise exactly one stands there.
            String sep = c.written[0] == '\n' ? "  Caption =" : "  Caption = ";
            EXPECT_EQ(text, "object TStmAction\n" + sep + c.written + "\nend\n");
        }
        auto back = Read<TStmAction>(text);
        EXPECT_EQ(back->Caption(), c.value);
    }
}

// ---- Reading -------------------------------------------------------------------------------

TEST_F(StreamingTest, RoundTripGivesEqualTextAndValues) {
    // The source form is a temporary and is gone at the end of this statement, so the form read
    // next cannot share anything with it, and its name is free again.
    String text = ComponentToText(MakeForm().get());
    auto form = Read<TStmForm>(text);
    EXPECT_EQ(ComponentToText(form.get()), text);

    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "It's\r\nok");
    EXPECT_EQ(form->Color(), clStmRed);
    ASSERT_EQ(form->Items()->Count(), 2);
    EXPECT_EQ(form->Items()->Strings(1), "Love");
    EXPECT_EQ(form->Glyph()->Data.size(), 40u);
    EXPECT_EQ(form->Glyph()->Data[39], 39);
    ASSERT_EQ(form->Sections()->Count(), 2);
    EXPECT_FALSE(form->Sections()->Items(0)->Expanded());
    // The second item has no Expanded line in the text. The value comes from the item's
    // constructor, which shows why initial value and default must agree.
    EXPECT_TRUE(form->Sections()->Items(1)->Expanded());

    auto* panel = Find<TStmPanel>(form.get(), "Panel1");
    auto* label = Find<TStmLabel>(form.get(), "Label1");
    auto* menu = Find<TStmMenu>(form.get(), "PopupMenu1");
    ASSERT_TRUE(panel && label && menu);
    EXPECT_EQ(panel->GetParentComponent(), form.get());
    EXPECT_EQ(label->GetParentComponent(), panel);
    EXPECT_EQ(label->Owner(), form.get());
    EXPECT_EQ(label->Font()->Style(), (TStmStyles{ssBold, ssUnderline}));
    EXPECT_EQ(label->Font()->Color(), clStmBtnFace);
    EXPECT_EQ(label->Font()->Shadow()->Offset(), 2);
    EXPECT_EQ(label->Ratio(), 0.5);
    EXPECT_EQ(label->PopupMenu(), menu);
    EXPECT_EQ(label->Buddy(), form.get());
    EXPECT_EQ(form->PopupMenu(), menu);
    // Shows the price of a property that is never stored: the source had a value, the text does
    // not, and the new label keeps its initial one.
    EXPECT_EQ(label->Secret(), "");
    EXPECT_EQ(label->Hint(), "tip");
}

TEST_F(StreamingTest, HandWrittenModuleKeepsEveryStoredValue) {
    auto form = TOwnedPtr<TStmForm>(As<TStmForm>(
        ReadComponentFromFile(String(KIV_SOURCE_DIR) + "/tests/platform/rtl/data/StreamingHandWritten.dfm")));
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption(), "Caf\xC3\xA9 \xE2\x98\xBA it's joined\r\nnext");
    EXPECT_EQ(form->Color(), 0xFF);
    ASSERT_EQ(form->Items()->Count(), 3);
    EXPECT_EQ(form->Items()->Strings(1), "");
    EXPECT_EQ(form->Items()->Strings(2), "third part");
    EXPECT_EQ(form->Glyph()->Data, (TBytes{0x0A, 0x0B, 0x0C, 0xFF}));
    ASSERT_EQ(form->Sections()->Count(), 2);
    EXPECT_EQ(form->Sections()->Items(0)->Caption(), "One");
    EXPECT_FALSE(form->Sections()->Items(0)->Expanded());
    EXPECT_EQ(form->Sections()->Items(1)->Caption(), "");

    auto* panel = Find<TStmPanel>(form.get(), "Panel");
    auto* inner = Find<TStmLabel>(form.get(), "Inner");
    auto* menu = Find<TStmMenu>(form.get(), "Menu");
    ASSERT_TRUE(panel && inner && menu);
    EXPECT_EQ(panel->Left(), -12);
    EXPECT_EQ(panel->BevelWidth(), 0);
    EXPECT_EQ(inner->GetParentComponent(), panel);
    EXPECT_EQ(inner->Left(), 7);
    // The largest 32-bit signed number, so the reader must accept the upper end of the range
    // without wrapping around.
    EXPECT_EQ(inner->Top(), 0x7FFFFFFF);
    EXPECT_EQ(inner->Align(), saClient);
    EXPECT_FALSE(inner->Visible());
    EXPECT_DOUBLE_EQ(inner->Ratio(), -2.5e-3);
    EXPECT_EQ(inner->Font()->Name(), "Tahoma");
    EXPECT_EQ(inner->Font()->Size(), 11);
    EXPECT_EQ(inner->Font()->Style(), (TStmStyles{ssBold, ssItalic}));
    EXPECT_EQ(inner->Font()->Color(), clStmBtnFace);
    EXPECT_EQ(inner->Font()->Shadow()->Offset(), -1);
    EXPECT_EQ(inner->PopupMenu(), menu);
    EXPECT_EQ(inner->Buddy(), form.get());
    EXPECT_EQ(form->PopupMenu(), menu);
    // The unnamed "inherited TStmMenu" is read as a component of its own.
    EXPECT_EQ(form->ComponentCount(), 4);
    EXPECT_EQ(form->Components(3)->Name(), "");

    // Events: the root's methods, with the root as the data part.
    ASSERT_TRUE(inner->OnClick().Assigned());
    EXPECT_EQ(inner->OnClick().Data(), form.get());
    // The events are called to show what they are bound to. The label and the first section both
    // lead to ItemClicked, which makes two clicks, and OnCreate leads to FormCreate once. The
    // counters are members of the form, so they also show that the right instance was called.
    inner->OnClick()(inner);
    form->Sections()->Items(0)->OnClick()(nullptr);
    form->OnCreate()(form.get());
    EXPECT_EQ(form->Clicks, 2);
    EXPECT_EQ(form->Created, 1);
}

TEST_F(StreamingTest, ReadsCrLfFilesAndCaseInsensitiveNames) {
    auto label = Read<TStmLabel>(
        "OBJECT l: tstmlabel\r\n  CAPTION = 'x'\r\n  align = SATOP\r\n  visible = TRUE\r\nEND\r\n");
    EXPECT_EQ(label->Name(), "l");
    EXPECT_EQ(label->Caption(), "x");
    EXPECT_EQ(label->Align(), saTop);
}

TEST_F(StreamingTest, ReadIntoAnExistingRootAcceptsAnAncestorsHeader) {
    TOwnedPtr<TStmForm2> form(new TStmForm2(nullptr));
    // The header names the base class while the object is a TStmForm2. That is accepted, as
    // everything the text can set exists in the derived class too. A successful read also gives
    // the root its name and enters it in the registry of modules, where it is found without regard
    // to case.
    ReadRootComponent(form.get(),
                      "object Main: TStmForm\n  Caption = 'c'\n  object M: TStmMenu\n  end\nend\n", "f.dfm");
    EXPECT_EQ(form->Name(), "Main");
    EXPECT_EQ(form->Caption(), "c");
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0)->ClassName(), "TStmMenu");
    EXPECT_TRUE(IsModuleRegistered(form.get()));
    EXPECT_EQ(FindGlobalComponent("main"), form.get());
    form.reset();
    EXPECT_EQ(FindGlobalComponent("Main"), nullptr);
}

TEST_F(StreamingTest, CollectionIsClearedThenFilledInOneUpdate) {
    TOwnedPtr<TStmForm> form(new TStmForm(nullptr));
    for (int i = 0; i < 3; ++i)
        form->Sections()->Add();
    // The three Add calls above have already raised the counter, so it starts again from zero for
    // the read alone.
    form->Sections()->Updates = 0;
    ReadRootComponent(form.get(),
                      "object F: TStmForm\n  Sections = <\n    item\n      Caption = 'a'\n    end\n"
                      "    item\n      Caption = 'b'\n    end>\nend\n");
    ASSERT_EQ(form->Sections()->Count(), 2);
    EXPECT_EQ(form->Sections()->Items(0)->Caption(), "a");
    EXPECT_EQ(form->Sections()->Items(1)->Caption(), "b");
    // Starting from three items, the read removes them and adds two, yet reports a single update.
    // The whole exchange must therefore lie between one begin and one end of an update. The count
    // of 2 shows that the old items were replaced and not added to.
    EXPECT_EQ(form->Sections()->Updates, 1);
    ReadRootComponent(form.get(), "object F: TStmForm\n  Sections = <>\nend\n");
    EXPECT_EQ(form->Sections()->Count(), 0);
}

TEST_F(StreamingTest, LoadingStatesAreVisibleWhileReadingAndClearedAfter) {
    auto form = Read<TStmForm>("object F: TStmForm\n"
                               "  object B: TStmLabel\n"
                               "    Caption = 'b'\n"
                               "  end\n"
                               "  object M: TStmMenu\n"
                               "  end\n"
                               "  object A: TStmLabel\n"
                               "    Caption = 'a'\n"
                               "  end\n"
                               "end\n");
    // Two labels with one caption each give two calls. The size is asserted first, because the
    // loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(gCaptionSetStates.size(), 2u);
    for (TComponentState s : gCaptionSetStates) {
        EXPECT_TRUE(s.Contains(csLoading));
        EXPECT_TRUE(s.Contains(csReading));
    }
    // Loaded once per component, children in reading order, then the root, each still loading.
    EXPECT_EQ(gLoaded, (std::vector<String>{"B", "M", "A", "F"}));
    for (TComponent* c :
         {static_cast<TComponent*>(form.get()), form->FindComponent("A"), form->FindComponent("M")}) {
        EXPECT_FALSE(c->ComponentState().ContainsAny({csLoading, csReading, csFixups})) << c->Name();
    }
    // And csWriting while written.
    gCaptionGetStates.clear();
    ComponentToText(form.get());
    ASSERT_FALSE(gCaptionGetStates.empty());
    EXPECT_TRUE(gCaptionGetStates[0].Contains(csWriting));
    EXPECT_FALSE(form->FindComponent("A")->ComponentState().Contains(csWriting));
}

// The menu is declared last, so none of the references to it can be resolved at the moment they
// are read; they have to be collected until the root is complete. The root's own name may stand in
// front, as in F.Later, case does not matter, and nil sets a null reference without a search.
TEST_F(StreamingTest, LocalReferencesResolveAfterTheWholeModule) {
    auto form = Read<TStmForm>("object F: TStmForm\n"
                               "  PopupMenu = F.Later\n"
                               "  object L: TStmLabel\n"
                               "    PopupMenu = later\n"
                               "    Buddy = F\n"
                               "  end\n"
                               "  object K: TStmLabel\n"
                               "    PopupMenu = nil\n"
                               "    Buddy = L\n"
                               "  end\n"
                               "  object Later: TStmMenu\n"
                               "  end\n"
                               "end\n");
    auto* later = Find<TStmMenu>(form.get(), "Later");
    auto* l = Find<TStmLabel>(form.get(), "L");
    EXPECT_EQ(form->PopupMenu(), later);
    EXPECT_EQ(l->PopupMenu(), later);
    EXPECT_EQ(l->Buddy(), form.get());
    EXPECT_EQ(Find<TStmLabel>(form.get(), "K")->Buddy(), l);
    EXPECT_EQ(Find<TStmLabel>(form.get(), "K")->PopupMenu(), nullptr);
}

// The first part of a dotted name can be a component of this root or the name of another module.
// The component is preferred: Frame1 is found here, then Inner inside it, and nothing is left to
// wait for another module. The writer builds the same path from the owner of the menu.
TEST_F(StreamingTest, DottedNamesThroughALocalComponentStayLocal) {
    auto form = Read<TStmForm>("object F: TStmForm\n"
                               "  object Frame1: TStmFrame\n"
                               "  end\n"
                               "  object L: TStmLabel\n"
                               "    PopupMenu = Frame1.Inner\n"
                               "  end\n"
                               "end\n");
    TComponent* frame = form->FindComponent("Frame1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Find<TStmLabel>(form.get(), "L")->PopupMenu(), frame->FindComponent("Inner"));
    EXPECT_EQ(GlobalReferenceCount(), 0);
    EXPECT_NE(ComponentToText(form.get()).find("    PopupMenu = Frame1.Inner\n"), String::npos);
}

// ---- References to other modules ----------------------------------------------------------------

namespace {
const char* kDataText = "object Data1: TStmDataModule\n"
                        "  object Action1: TStmAction\n"
                        "  end\n"
                        "  object Action2: TStmAction\n"
                        "  end\n"
                        "end\n";
const char* kUserText = "object Form1: TStmForm\n"
                        "  Sections = <\n"
                        "    item\n"
                        "      Action = Data1.Action1\n"
                        "    end>\n"
                        "  object L: TStmLabel\n"
                        "    Buddy = Data1.Action2\n"
                        "  end\n"
                        "end\n";
} // namespace

TEST_F(StreamingTest, CrossModuleReferencesWaitForTheirModule) {
    auto form = Read<TStmForm>(kUserText);
    auto* label = Find<TStmLabel>(form.get(), "L");
    EXPECT_EQ(form->Sections()->Items(0)->Action(), nullptr);
    EXPECT_EQ(label->Buddy(), nullptr);
    // The waiting reference belongs to the section, which has no component state of its own, so
    // the state is set on the form that owns the collection. The label carries the other reference
    // itself. That makes two pending in total and one for the label.
    EXPECT_TRUE(form->ComponentState().Contains(csFixups));
    EXPECT_TRUE(label->ComponentState().Contains(csFixups));
    EXPECT_EQ(GlobalReferenceCount(), 2);
    EXPECT_EQ(GlobalReferenceCount(label), 1);

    // No explicit call is needed: reading the module that bears the awaited name resolves the
    // references of the form read earlier. Both targets are then set and both components lose
    // csFixups.
    auto data = Read(kDataText, "Data1.dfm");
    EXPECT_EQ(form->Sections()->Items(0)->Action(), data->FindComponent("Action1"));
    EXPECT_EQ(label->Buddy(), data->FindComponent("Action2"));
    EXPECT_FALSE(form->ComponentState().Contains(csFixups));
    EXPECT_FALSE(label->ComponentState().Contains(csFixups));
    EXPECT_EQ(GlobalReferenceCount(), 0);

    // Written back in the same form.
    String text = ComponentToText(form.get());
    EXPECT_NE(text.find("      Action = Data1.Action1\n"), String::npos);
    EXPECT_NE(text.find("    Buddy = Data1.Action2\n"), String::npos);
    // At the end of the scope the data module would go first, as it was declared last. The form
    // holds pointers into it, so the order is reversed by hand.
    form.reset();
    data.reset();
}

TEST_F(StreamingTest, ReferencesToALoadedModuleResolveAtOnce) {
    auto data = Read(kDataText, "Data1.dfm");
    auto form = Read<TStmForm>(kUserText);
    EXPECT_EQ(Find<TStmLabel>(form.get(), "L")->Buddy(), data->FindComponent("Action2"));
    EXPECT_FALSE(form->ComponentState().Contains(csFixups));
    EXPECT_EQ(GlobalReferenceCount(), 0);
    form.reset();
    // A freed module leaves the registry.
    EXPECT_EQ(FindGlobalComponent("Data1"), data.get());
    data.reset();
    EXPECT_EQ(FindGlobalComponent("Data1"), nullptr);
}

TEST_F(StreamingTest, FreedReferencingObjectsDropTheirPendingReferences) {
    {
        auto form = Read<TStmForm>(kUserText);
        EXPECT_EQ(GlobalReferenceCount(), 2);
        // The label's entry disappears with the label, which brings the count from 2 to 1. The
        // entry for the deleted item stays until Data1 is read; then it must be dropped without
        // writing to the item, and the form must lose csFixups although nothing was assigned.
        FreeObject(form->FindComponent("L"));
        EXPECT_EQ(GlobalReferenceCount(), 1);
        // The item goes too: its entry stays until resolution notices.
        form->Sections()->Delete(0);
        auto data = Read(kDataText, "Data1.dfm");
        EXPECT_EQ(GlobalReferenceCount(), 0);
        EXPECT_FALSE(form->ComponentState().Contains(csFixups));
        form.reset();
    }
    {
        // Here the whole form goes before the awaited module arrives. Its entries must go with it,
        // because the read that follows would otherwise assign to freed objects.
        auto form = Read<TStmForm>(kUserText);
        form.reset();
        EXPECT_EQ(GlobalReferenceCount(), 0);
        auto data = Read(kDataText, "Data1.dfm");
    }
}

TEST_F(StreamingTest, AReferenceToAMissingComponentKeepsWaiting) {
    auto form =
        Read<TStmForm>("object F: TStmForm\n  object L: TStmLabel\n    Buddy = Data1.Nope\n  end\nend\n");
    // The module is there, but it has no component with that name. This is not an error: the
    // reference stays pending and the label keeps csFixups, since the component may still appear
    // later.
    auto data = Read(kDataText, "Data1.dfm");
    auto* label = Find<TStmLabel>(form.get(), "L");
    EXPECT_EQ(label->Buddy(), nullptr);
    EXPECT_TRUE(label->ComponentState().Contains(csFixups));
    EXPECT_EQ(GlobalReferenceCount(label), 1);
    // Frees the form before the data module, the reverse of the order at scope end, and with it
    // the pending reference that the check after the test would otherwise have to count.
    form.reset();
}

// ---- Errors ------------------------------------------------------------------------------------

TEST_F(StreamingTest, PropertyErrorsNameFileLineAndWhatWasExpected) {
    struct Case {
        String line; // replaces line 4, inside Label1
        String message;
    };
    const Case readErrors[] = {
        {"Left = 'abc'",
         "Form1.dfm(4): Invalid property value for Left: integer expected but string 'abc' found"},
        {"Lfet = 1", "Form1.dfm(4): Property Lfet does not exist"},
        {"Font.Nme = 'x'", "Form1.dfm(4): Property Font.Nme does not exist"},
        {"Font.Shadow.Offst = 1", "Form1.dfm(4): Property Font.Shadow.Offst does not exist"},
        {"Font.Shadw.Offset = 1", "Form1.dfm(4): Property Font.Shadw does not exist"},
        {"Left.X = 1", "Form1.dfm(4): Property Left has no sub-properties"},
        {"Align = saMiddle", "Form1.dfm(4): Invalid property value for Align: TStmAlign identifier expected "
                             "but 'saMiddle' found"},
        {"Visible = 1",
         "Form1.dfm(4): Invalid property value for Visible: True or False expected but number 1 found"},
        {"Font.Style = [ssBold, ssHuge]", "Form1.dfm(4): Invalid property value for Font.Style: TStmStyle "
                                          "identifier expected but 'ssHuge' found"},
        {"Font.Color = clNoSuchColour",
         "Form1.dfm(4): Invalid property value for Font.Color: integer or TStmColor identifier expected but "
         "'clNoSuchColour' found"},
        {"Font = 1", "Form1.dfm(4): Invalid property value for Font: nested properties (Font.Name = ...) "
                     "expected but number 1 found"},
        {"Ratio = 'x'",
         "Form1.dfm(4): Invalid property value for Ratio: float expected but string 'x' found"},
        {"Caption = 12",
         "Form1.dfm(4): Invalid property value for Caption: string expected but number 12 found"},
        {"PopupMenu = 'x'",
         "Form1.dfm(4): Invalid property value for PopupMenu: component name expected but string 'x' found"},
        {"OnClick = Missing",
         "Form1.dfm(4): Invalid property value for OnClick: method Missing not found in TStmForm"},
        {"OnClick = WrongSignature", "Form1.dfm(4): Invalid property value for OnClick: method "
                                     "WrongSignature does not fit the event type"},
        {"\n\n    PopupMenu = Menu9", "Form1.dfm(6): Component Menu9 not found (Label1.PopupMenu)"},
        {"PopupMenu = Form1", "Form1.dfm(4): Invalid property value for Label1.PopupMenu: TStmMenu expected "
                              "but Form1 is a TStmForm"},
        {"Left = @", "Form1.dfm(4): Invalid property value for Left: integer expected but '@' found"},
        {"Limit = -1", "Form1.dfm(4): Error reading Label1.Limit: Limit must not be negative"},
        {"Buddy = Data1.X\n    Lfet = 1", "Form1.dfm(5): Property Lfet does not exist"},
        {"object Label1: TStmLabel\n    end", "Form1.dfm(4): A component named Label1 already exists"},
        {"object X: TStmFont\n    end", "Form1.dfm(4): Class TStmFont cannot be created as a component"},
    };
    const Case syntaxErrors[] = {
        {"Left 5", "Form1.dfm(4): '=' expected but number 5 found"},
        {"Font.Style = [ssBold", "Form1.dfm(5): ']' expected but 'end' found"},
        {"Caption = 'a' + 5", "Form1.dfm(4): String expected but number 5 found"},
        {"Caption = 'abc", "Form1.dfm(4): Unterminated string"},
        {"Left = 99999999999999999999", "Form1.dfm(4): Number 99999999999999999999 is out of range"},
        {"= 1", "Form1.dfm(4): 'end' expected but '=' found"},
        {"Caption = \x80", "Form1.dfm(4): Invalid byte $80"},
    };
    // The tested line is the fourth, after the form's header, its caption and the label's header.
    // Menu1 comes after the label, so most failures occur before it has been created, while
    // references by name are looked up after it.
    auto module = [](const String& line) {
        return "object Form1: TStmForm\n  Caption = 'ok'\n  object Label1: TStmLabel\n    " + line +
               "\n  end\n  object Menu1: TStmMenu\n  end\nend\n";
    };
    for (const Case& c : readErrors) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadFailure<EReadError>(module(c.line)), c.message);
        EXPECT_EQ(gLive, 0);
        // Matters most for the case that names Data1.X before the wrong property: by then a
        // reference to another module has been noted, and the failed read has to withdraw it
        // together with the objects it created.
        EXPECT_EQ(GlobalReferenceCount(), 0);
    }
    for (const Case& c : syntaxErrors) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadFailure<EParserError>(module(c.line)), c.message);
        EXPECT_EQ(gLive, 0);
    }
    // An unknown class has an exception type of its own, so it cannot stand in either list above.
    EXPECT_EQ(ReadFailure<EClassNotFound>(module("object X: TNope\n    end")),
              "Form1.dfm(4): Class TNope not found");
    EXPECT_EQ(gLive, 0);
}

TEST_F(StreamingTest, StructureErrorsNameFileAndLine) {
    struct Case {
        String text;
        String message;
    };
    const Case cases[] = {
        {"", "Form1.dfm(1): 'object' expected but end of file found"},
        {"thing Form1: TStmForm\nend\n", "Form1.dfm(1): 'object' expected but 'thing' found"},
        {"object : TStmForm\nend\n", "Form1.dfm(1): Identifier expected but ':' found"},
        {"object Form1: TStmForm\n  object L: TStmLabel\n",
         "Form1.dfm(3): 'end' expected but end of file found"},
        {"object Form1: TStmForm\n  Caption =", "Form1.dfm(2): String expected but end of file found"},
        {"object Form1: TStmForm\nend\nobject", "Form1.dfm(3): End of file expected but 'object' found"},
        {"object F: TStmForm\n  Sections = <\n    item\n    end\nend\n",
         "Form1.dfm(5): 'item' or '>' expected but 'end' found"},
        {"object F: TStmForm\n  Sections = <\n    item\n      object M: TStmMenu\n",
         "Form1.dfm(4): 'end' expected but 'object' found"},
        {"object F: TStmForm\n  Items.Strings = (\n    'a'\n",
         "Form1.dfm(4): ')' expected but end of file found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadFailure<EParserError>(c.text), c.message);
        EXPECT_EQ(gLive, 0);
    }
    // The same unfinished list gives another error type here: "end" is a readable token that is no
    // string, so it counts as a wrong value. At the end of the text, as in the case above, the
    // closing parenthesis is what is missed.
    EXPECT_EQ(ReadFailure<EReadError>("object F: TStmForm\n  Items.Strings = (\n    'a'\n  end\n"),
              "Form1.dfm(4): Invalid property value for Items.Strings: string expected but 'end' found");
    EXPECT_EQ(
        ReadFailure<EReadError>("object F: TStmForm\n  Glyph.Data = 'x'\nend\n"),
        "Form1.dfm(2): Invalid property value for Glyph.Data: binary data expected but string 'x' found");
    EXPECT_EQ(ReadFailure<EClassNotFound>("object F: TNope\nend\n"), "Form1.dfm(1): Class TNope not found");
    EXPECT_EQ(gLive, 0);
}

// An error the object raises about its binary data, or one in the description a nested
// module reads of its own, is put at the line of the file being read.
TEST_F(StreamingTest, ErrorsInBinaryDataAndNestedModulesNameTheFileBeingRead) {
    EXPECT_EQ(ReadFailure<EReadError>(
                  "object F: TStmForm\n  object P: TStmPicture\n    Data = {\n      00}\n  end\nend\n"),
              "Form1.dfm(3): Error reading P.Data: not picture data");
    struct Case {
        String nested;
        String message; // the class of the error, then its text
    };
    const Case cases[] = {
        {"object N: TStmNested\n  Bogus = 1\nend\n", "EReadError Form1.dfm(2): Cannot create TStmNested: "
                                                     "TStmNested.dfm(2): Property Bogus does not exist"},
        {"object N: TStmNested\n  object X: TNope\n  end\nend\n",
         "EClassNotFound Form1.dfm(2): Cannot create TStmNested: TStmNested.dfm(2): Class TNope not found"},
        {"object N: TStmNested\n  Tag = 1\n", "EParserError Form1.dfm(2): Cannot create TStmNested: "
                                              "TStmNested.dfm(3): 'end' expected but end of file found"},
    };
    const String outer = "object F: TStmForm\n  object N: TStmNested\n  end\nend\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nested);
        gNestedText = c.nested;
        String message;
        // Each type has its own handler that puts the type's name in front, so the comparison
        // checks type and text together. If nothing is thrown, the message stays empty and does
        // not match.
        try {
            FreeObject(ReadComponent(outer, "Form1.dfm"));
        } catch (const EReadError& e) {
            message = "EReadError " + e.Message();
        } catch (const EClassNotFound& e) {
            message = "EClassNotFound " + e.Message();
        } catch (const EParserError& e) {
            message = "EParserError " + e.Message();
        }
        EXPECT_EQ(message, c.message);
    }
    // The text is a global, so it is emptied to keep a later test from depending on what the last
    // case left in it.
    gNestedText.clear();
    EXPECT_EQ(gLive, 0);
}

// Each nested object or item is a level of the reader's recursion: a limit turns text
// nested deep enough to exhaust the stack into a located error.
TEST_F(StreamingTest, NestingBeyondTheLimitIsRefusedAtItsLine) {
    const int limit = TReader::MaxNestingDepth;
    // Builds a chain of panels, one per line, each inside the one before. The second loop runs
    // once more than the first because the root needs its own "end" as well.
    auto objects = [](int depth) {
        String text = "object F: TStmForm\n";
        for (int i = 0; i < depth; ++i)
            text += "object P" + IntToStr(i) + ": TStmPanel\n";
        for (int i = 0; i <= depth; ++i)
            text += "end\n";
        return text;
    };
    // Each level takes two lines, one to open the collection and one for the item. On the way back
    // one "end>" closes both the item and its collection, and the last "end" closes the tree.
    auto items = [](int depth) {
        String text = "object T: TStmTree\n";
        for (int i = 0; i < depth; ++i)
            text += "Nodes = <\nitem\n";
        for (int i = 0; i < depth; ++i)
            text += "end>\n";
        return text + "end\n";
    };
    {
        // The exact limit must still be accepted. Although the panels are nested, the root owns
        // them all, so its component count equals the depth. The items are counted by following
        // the first node of each collection down to an empty one.
        auto form = Read(objects(limit));
        EXPECT_EQ(form->ComponentCount(), limit);
        auto tree = Read<TStmTree>(items(limit));
        int depth = 0;
        for (TOwnedCollection* nodes = tree->Nodes(); nodes->Count() > 0;
             nodes = static_cast<TStmNode*>(nodes->Items(0))->Nodes())
            ++depth;
        EXPECT_EQ(depth, limit);
    }
    const String objectsMessage = "Form1.dfm(" + IntToStr(limit + 2) +
                                  "): Objects and items nest more than " + IntToStr(limit) + " levels deep";
    EXPECT_EQ(ReadFailure<EReadError>(objects(limit + 1)), objectsMessage);
    // A far deeper text must give the same message as one that is a single level too deep. This
    // shows that reading stops at the first level beyond the limit and does not go on to use up
    // the stack.
    EXPECT_EQ(ReadFailure<EReadError>(objects(100000)), objectsMessage);
    const String itemsMessage = "Form1.dfm(" + IntToStr(2 * limit + 3) +
                                "): Objects and items nest more than " + IntToStr(limit) + " levels deep";
    EXPECT_EQ(ReadFailure<EReadError>(items(limit + 1)), itemsMessage);
    EXPECT_EQ(ReadFailure<EReadError>(items(100000)), itemsMessage);
    EXPECT_EQ(gLive, 0);
}

TEST_F(StreamingTest, FailedReadIntoARootKeepsTheRootAndWhatItHad) {
    TOwnedPtr<TStmForm> form(new TStmForm(nullptr));
    auto* existing = new TStmMenu(form.get());
    existing->SetName("Existing");
    // Taken after the form and its menu exist, since they survive the failure. The count has to
    // return to this number and not to zero.
    int before = gLive;
    String text = "object Main: TStmForm\n"
                  "  object A: TStmLabel\n"
                  "    Buddy = Data1.Action1\n"
                  "  end\n"
                  "  object B: TStmPanel\n"
                  "    object C: TStmLabel\n"
                  "      Lfet = 1\n"
                  "    end\n"
                  "  end\n"
                  "end\n";
    EXPECT_EQ(ReadFailure<EReadError>(text, form.get()), "Form1.dfm(7): Property Lfet does not exist");
    EXPECT_EQ(gLive, before);
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), existing);
    EXPECT_FALSE(form->ComponentState().ContainsAny({csLoading, csReading, csFixups}));
    EXPECT_FALSE(IsModuleRegistered(form.get()));
    EXPECT_EQ(ReadFailure<EReadError>("object D: TStmDataModule\nend\n", form.get()),
              "Form1.dfm(1): Class TStmDataModule is not TStmForm or an ancestor of it");
}

TEST_F(StreamingTest, EveryTruncationFailsCleanly) {
    // The last length tried is two less than the full size. Leaving out just the final line break
    // still gives a complete description, so that length is not part of the loop.
    String text = kFormText;
    // Everything shorter than the final "end" is incomplete.
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        String message = "(no error)";
        try {
            FreeObject(ReadComponent(std::string_view(text).substr(0, length), "Form1.dfm"));
        } catch (const EParserError& e) {
            message = e.Message();
        } catch (const EFilerError& e) {
            message = e.Message();
        }
        // The assertions end the test at the first bad length, since one fault would otherwise
        // repeat for hundreds of lengths. The start of the text also catches a read that
        // succeeded, because "(no error)" has no file name in front.
        ASSERT_TRUE(StartsText("Form1.dfm(", message)) << length << ": " << message;
        ASSERT_EQ(gLive, 0) << length;
    }
}

TEST_F(StreamingTest, StrayBytesNeverCrash) {
    String text = kFormText;
    int failures = 0;
    // Each byte of the text is replaced in turn by each of the six characters, so the length stays
    // the same. Some results are still valid, for instance an @ inside a quoted string. Hence no
    // single case is required to fail; what must hold is that nothing stays behind and that no
    // other kind of exception gets out.
    for (std::size_t i = 0; i < text.size(); ++i)
        for (char stray : {'@', '\x80', '\'', '\0', '#', '{'}) {
            String broken = text;
            broken[i] = stray;
            try {
                FreeObject(ReadComponent(broken, "Form1.dfm"));
            } catch (const EParserError&) {
                ++failures;
            } catch (const EFilerError&) {
                ++failures;
            }
            ASSERT_EQ(gLive, 0) << i;
            ASSERT_EQ(GlobalReferenceCount(), 0) << i;
        }
    EXPECT_GT(failures, 0);
}

// ---- Files and the base GetChildren ---------------------------------------------------------------

TEST_F(StreamingTest, FilesRoundTripAndReportPlatformErrors) {
    // The process id keeps test runs that go on at the same time from writing into each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("kiv_streaming_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    String path = (dir / "Form1.dfm").string();
    WriteComponentToFile(path, MakeForm().get());
    {
        auto form = TOwnedPtr<TComponent>(ReadComponentFromFile(path));
        EXPECT_EQ(ComponentToText(form.get()), kFormText);
    }
    String missing = (dir / "missing.dfm").string();
    try {
        ReadComponentFromFile(missing);
        // Reached only if the call above returns without throwing, which would otherwise let the
        // test pass unnoticed.
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
    }
    // A directory is not a description, and says so instead of reading as empty text.
    try {
        ReadComponentFromFile(dir.string());
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + dir.string() + "\". Is a directory");
    }
    // The directory "no" is never created, so the file cannot be created either. The writer
    // reports this with its own exception type and does not make the directory itself.
    String noDir = (dir / "no" / "x.dfm").string();
    TOwnedPtr<TStmMenu> menu(new TStmMenu(nullptr));
    try {
        WriteComponentToFile(noDir, menu.get());
        ADD_FAILURE();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + noDir + "\". No such file or directory");
    }
    std::filesystem::remove_all(dir);
}

TEST_F(StreamingTest, BaseGetChildrenListsOwnedComponentsWithoutParentForTheRoot) {
    // A plain TComponent is used because the test classes for controls and forms override
    // GetChildren, and here the inherited behaviour is to be seen alone.
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* m1 = new TStmMenu(root.get());
    auto* label = new TStmLabel(root.get());
    auto* m2 = new TStmMenu(root.get());
    // Parented to the root, to a control the root owns, and to one it does not own (an
    // inner part of another component): only the last is the root's to write.
    label->SetParentComponent(root.get());
    auto* inner = new TStmLabel(root.get());
    inner->SetParentComponent(label);
    TOwnedPtr<TStmControl> foreign(new TStmControl(nullptr));
    auto* taken = new TStmLabel(root.get());
    taken->SetParentComponent(foreign.get());
    std::vector<TComponent*> seen;
    auto collect = [&](TComponent* c) { seen.push_back(c); };
    root->GetChildren(collect, root.get());
    EXPECT_EQ(seen, (std::vector<TComponent*>{m1, m2, taken}));
    seen.clear();
    // Two calls that must add nothing: the menu is not the root it is asked about, so the base
    // version lists nothing for it, and the label, taken as its own root, owns no components that
    // could be its children.
    m1->GetChildren(collect, root.get());
    label->GetChildren(collect, label);
    EXPECT_TRUE(seen.empty());
}

TEST_F(StreamingTest, ReaderHooksStandInForUnknownClassesAndHandlers) {
    const String text = "object Main: TUnknownForm\n"
                        "  OnCreate = Missing\n"
                        "  object Label1: TStmLabel\n"
                        "    OnClick = Missing\n"
                        "  end\n"
                        "  object Label2: TStmLabel\n"
                        "    OnClick = ItemClicked\n"
                        "  end\n"
                        "end\n";
    std::vector<String> classesAsked, rootsSeen, methodsAsked;
    TReader reader(text, "Main.dfm");
    // Called when a class name is not registered. The root does not exist yet while its own header
    // is read, so a null Root() identifies the header, and only then is a class supplied. The dash
    // records that case in the list.
    reader.OnFindComponentClass = [&](TReader& r, const String& name, TClass& cls) {
        classesAsked.push_back(name);
        rootsSeen.push_back(r.Root() ? r.Root()->Name() : "-");
        if (!r.Root()) cls = TStmForm::StaticClass();
    };
    // Setting error to false tells the reader to go on without a handler: the event stays
    // unassigned and the read continues. The hook is asked again at each place where the name
    // occurs, so two uses of "Missing" give two entries.
    reader.OnFindMethod = [&](TReader&, const String& name, bool& error) {
        methodsAsked.push_back(name);
        error = false;
    };
    // A null argument makes the reader create the root itself, from the class that the hook
    // supplied, and the caller takes ownership of the result.
    TOwnedPtr<TStmForm> form(As<TStmForm>(reader.ReadRootComponent(nullptr)));
    ASSERT_NE(form.get(), nullptr);
    EXPECT_EQ(form->Name(), "Main");
    EXPECT_EQ(classesAsked, std::vector<String>{"TUnknownForm"}); // known classes are not asked about
    EXPECT_EQ(rootsSeen, std::vector<String>{"-"});
    EXPECT_EQ(methodsAsked, (std::vector<String>{"Missing", "Missing"}));
    EXPECT_FALSE(form->OnCreate().Assigned());
    EXPECT_FALSE(Find<TStmLabel>(form.get(), "Label1")->OnClick().Assigned());
    // A published handler after an ignored one is still bound.
    ASSERT_TRUE(Find<TStmLabel>(form.get(), "Label2")->OnClick().Assigned());
    Find<TStmLabel>(form.get(), "Label2")->OnClick()(nullptr);
    EXPECT_EQ(form->Clicks, 1);
}

TEST_F(StreamingTest, ReaderHooksThatLeaveTheErrorStillFailTheRead) {
    // Both hooks are set but change nothing, so the class stays unset and the error flag stays on.
    // The messages must then be the same as without hooks, with file and line.
    auto failure = [](const String& text) -> String {
        TReader reader(text, "Main.dfm");
        reader.OnFindComponentClass = [](TReader&, const String&, TClass&) {};
        reader.OnFindMethod = [](TReader&, const String&, bool&) {};
        try {
            FreeObject(reader.ReadRootComponent(nullptr));
        } catch (const Exception& e) {
            return e.Message();
        }
        return "(no error)";
    };
    EXPECT_EQ(failure("object Main: TNope\nend\n"), "Main.dfm(1): Class TNope not found");
    EXPECT_EQ(failure("object Main: TStmForm\n  OnCreate = Missing\nend\n"),
              "Main.dfm(2): Invalid property value for OnCreate: method Missing not found in TStmForm");
    EXPECT_EQ(gLive, 0);
}
