// SPDX-License-Identifier: MIT
// Run-time type information of published properties.
#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Publishes the properties of a test component and of a class derived from it, then works on them
// through their property information alone. Registration ties a name to a getter, a setter and
// optional default or stored rules; the tests look the entry up by name and use it to read, write,
// convert to text or compare with the default. Results are checked against the plain accessors, so
// both routes must reach the same fields. Enumeration tables, integer identifiers, published
// methods and class factories are covered along the way.
enum TShape { shCircle, shSquare, shTriangle };
enum TEdge { edLeft, edTop, edRight, edBottom };
using TEdges = TSet<TEdge>;

// The table is a local static, built on the first call, so registration can ask for it without
// depending on the order of static initialisation. Names stand in enumerator order: position 2 is
// shTriangle.
const TEnumInfo& ShapeInfo() {
    static const TEnumInfo info{"TShape", {"shCircle", "shSquare", "shTriangle"}};
    return info;
}
const TEnumInfo& EdgeInfo() {
    static const TEnumInfo info{"TEdge", {"edLeft", "edTop", "edRight", "edBottom"}};
    return info;
}

class TWidget : public TComponent {
    VCL_CLASS(TWidget, TComponent)
public:
    using TComponent::TComponent;
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TShape Shape() const { return FShape; }
    void SetShape(TShape v) { FShape = v; }
    TEdges Edges() const { return FEdges; }
    void SetEdges(TEdges v) { FEdges = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    int Colour() const { return FColour; }
    void SetColour(int v) { FColour = v; }
    TWidget* Buddy() const { return FBuddy; }
    void SetBuddy(TWidget* v) { FBuddy = v; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent v) { FOnClick = std::move(v); }
    // Stored rule of Caption. It is independent of the value, so a caption that differs from its
    // default can still be left out of what is written.
    bool CaptionStored() const { return !FCaptionFromElsewhere; }
    void Clicked(TObject*) {}
    void Pressed(TObject*, bool&) {}

    bool FCaptionFromElsewhere = false;

private:
    // The start values here must agree with the defaults given at registration; a fresh object
    // whose Width did not start at 10 would no longer count as having its default.
    int FWidth = 10;
    TShape FShape = shCircle;
    TEdges FEdges{edLeft, edTop};
    bool FVisible = true;
    String FCaption;
    double FRatio = 0;
    int FColour = 0;
    TWidget* FBuddy = nullptr;
    TNotifyEvent FOnClick;
};

class TBigWidget : public TWidget {
    VCL_CLASS(TBigWidget, TWidget)
public:
    // Sets the width to the same 100 that this class redeclares as its default, so a new object
    // again starts at its default.
    TBigWidget(TComponent* owner) : TWidget(owner) { SetWidth(100); }
    int Depth() const { return 3; }
    void SetDepth(int) {}
};

// The order of these calls is the order in which the properties are listed, which the first test
// compares name by name.
VCL_CLASS_IMPL(TWidget) {
    c.Integer("Width", &TWidget::Width, &TWidget::SetWidth).Default(10);
    c.Enum("Shape", &TWidget::Shape, &TWidget::SetShape, ShapeInfo()).Default(shCircle);
    c.Set("Edges", &TWidget::Edges, &TWidget::SetEdges, EdgeInfo()).Default(TEdges{edLeft, edTop});
    c.Boolean("Visible", &TWidget::Visible, &TWidget::SetVisible).Default(true);
    c.Str("Caption", &TWidget::Caption, &TWidget::SetCaption).Stored(&TWidget::CaptionStored);
    c.Float("Ratio", &TWidget::Ratio, &TWidget::SetRatio);
    c.Color("Colour", &TWidget::Colour, &TWidget::SetColour).Default(0);
    c.Component("Buddy", &TWidget::Buddy, &TWidget::SetBuddy);
    c.Event("OnClick", &TWidget::OnClick, &TWidget::SetOnClick);
    // The two published methods have different signatures on purpose: Clicked fits OnClick,
    // Pressed with its extra bool& does not.
    c.Method<&TWidget::Clicked>("Clicked");
    c.Method<&TWidget::Pressed>("Pressed");
}

VCL_CLASS_IMPL(TBigWidget) {
    c.Integer("Depth", &TBigWidget::Depth, &TBigWidget::SetDepth);
    // Changes the default for this class only. Width stays in the place it has in TWidget, before
    // Depth, and TWidget keeps its own default of 10.
    c.Redeclare("Width").Default(100);
}

std::vector<String> Names(TClass cls) {
    std::vector<String> out;
    for (const TPropInfo* p : cls->Properties())
        out.push_back(p->Name);
    return out;
}

TEST(Properties, AncestorsComeFirstAndRedeclaringKeepsThePosition) {
    EXPECT_EQ(Names(TBigWidget::StaticClass()),
              (std::vector<String>{"Name", "Tag", "Width", "Shape", "Edges", "Visible", "Caption", "Ratio",
                                   "Colour", "Buddy", "OnClick", "Depth"}));
    // The lookup ignores case, and each class answers with its own entry: 100 for the derived one,
    // 10 for the base.
    EXPECT_EQ(TBigWidget::StaticClass()->FindProperty("width")->Default, 100);
    EXPECT_EQ(TWidget::StaticClass()->FindProperty("Width")->Default, 10);
}

TEST(Properties, DefaultsAndStoredRulesDecideWhatIsWritten) {
    TWidget w(nullptr);
    auto isDefault = [&](const char* name) { return GetPropInfo(&w, name)->IsDefaultValue(&w); };
    EXPECT_TRUE(isDefault("Width"));
    EXPECT_TRUE(isDefault("Edges"));
    // Caption, Ratio, Buddy and OnClick have no declared default; an empty string, zero, null and
    // an unassigned event count as one.
    EXPECT_TRUE(isDefault("Caption"));
    EXPECT_TRUE(isDefault("Ratio"));
    EXPECT_TRUE(isDefault("Buddy"));
    EXPECT_TRUE(isDefault("OnClick"));
    w.SetWidth(11);
    // An empty set is a change here, since the declared default is {edLeft, edTop}.
    w.SetEdges({});
    w.SetCaption("x");
    w.SetBuddy(&w);
    w.SetOnClick(Bind<&TWidget::Clicked>(&w));
    for (const char* name : {"Width", "Edges", "Caption", "Buddy", "OnClick"})
        EXPECT_FALSE(isDefault(name)) << name;
    const TPropInfo* caption = GetPropInfo(&w, "Caption");
    EXPECT_TRUE(caption->IsStored(&w));
    // Only the stored rule changes; the caption is still "x" and still differs from its default.
    w.FCaptionFromElsewhere = true;
    EXPECT_FALSE(caption->IsStored(&w));
    EXPECT_FALSE(GetPropInfo(&w, "Name")->IsStored(&w)); // the name goes in the object header
}

TEST(Properties, TextFormOfEveryOrdinalKind) {
    TWidget w(nullptr);
    w.SetShape(shTriangle);
    w.SetEdges({edTop, edBottom});
    w.SetVisible(false);
    w.SetRatio(1.5);
    EXPECT_EQ(GetPropText(&w, *GetPropInfo(&w, "Shape")), "shTriangle");
    // Members are written in enumerator order, separated by a comma and a blank.
    EXPECT_EQ(GetPropText(&w, *GetPropInfo(&w, "Edges")), "[edTop, edBottom]");
    EXPECT_EQ(GetPropText(&w, *GetPropInfo(&w, "Visible")), "False");
    EXPECT_EQ(GetPropText(&w, *GetPropInfo(&w, "Ratio")), "1.5");

    // Case is ignored both in the property name and in the enumerator.
    SetPropText(&w, *GetPropInfo(&w, "shape"), "SHSQUARE");
    EXPECT_EQ(w.Shape(), shSquare);
    SetPropText(&w, *GetPropInfo(&w, "Edges"), "[]");
    EXPECT_TRUE(w.Edges().Empty());
    // Reading is looser than writing: the order of the members and the missing blank do not
    // matter.
    SetPropText(&w, *GetPropInfo(&w, "Edges"), "[edRight,edLeft]");
    EXPECT_EQ(w.Edges(), (TEdges{edLeft, edRight}));
    SetPropText(&w, *GetPropInfo(&w, "Visible"), "true");
    EXPECT_TRUE(w.Visible());
    // The dollar sign marks hexadecimal, so $20 is 2 * 16 + 0 = 32.
    SetPropText(&w, *GetPropInfo(&w, "Width"), "$20");
    EXPECT_EQ(w.Width(), 32);
}

TEST(Properties, BadTextRaisesConvertErrors) {
    TWidget w(nullptr);
    struct Case {
        const char* prop;
        const char* text;
    } cases[] = {{"Shape", "shHexagon"}, {"Edges", "[edLeft, edMiddle]"},
                 {"Edges", "[edLeft"},   {"Edges", "[edLeft,,edTop]"},
                 {"Width", "12px"},      {"Visible", "maybe"},
                 {"Ratio", "1,5"}};
    // The cases are an unknown enumerator, an unknown set member, a missing bracket, an empty set
    // element, trailing letters after digits, a word that is no Boolean and a comma as decimal
    // sign.
    for (const Case& c : cases)
        EXPECT_THROW(SetPropText(&w, *GetPropInfo(&w, c.prop), c.text), EConvertError)
            << c.prop << " " << c.text;
    // The leading 12 of "12px" must not have been taken over: a failed conversion leaves the
    // property as it was.
    EXPECT_EQ(w.Width(), 10);
}

TEST(Properties, IntegerIdentifiersAreUsedWhereRegistered) {
    // Registers a pair of converters under a type name, one from text to number and one back. Each
    // returns false for a value it does not know, and the conversion then falls back to plain
    // digits.
    RegisterIntegerConsts("TColor", TIntegerIdents{[](std::string_view s, std::int64_t& v) {
                                                       if (!SameText(s, "clRed")) return false;
                                                       v = 255;
                                                       return true;
                                                   },
                                                   [](std::int64_t v, String& s) {
                                                       if (v != 255) return false;
                                                       s = "clRed";
                                                       return true;
                                                   }});
    TWidget w(nullptr);
    const TPropInfo& colour = *GetPropInfo(&w, "Colour");
    EXPECT_EQ(colour.Kind, TPropKind::Color);
    SetPropText(&w, colour, "clred");
    EXPECT_EQ(w.Colour(), 255);
    EXPECT_EQ(GetPropText(&w, colour), "clRed");
    // One less than the known value 255, so the second converter declines and the number itself is
    // the text.
    w.SetColour(254);
    EXPECT_EQ(GetPropText(&w, colour), "254");
}

TEST(Properties, EventsTakePublishedMethodsOfTheirSignatureOnly) {
    TWidget w(nullptr);
    const TPropInfo& onClick = *GetPropInfo(&w, "OnClick");
    const TPublishedMethod* clicked = TWidget::StaticClass()->FindMethod("clicked");
    const TPublishedMethod* pressed = TWidget::StaticClass()->FindMethod("Pressed");
    ASSERT_TRUE(clicked && pressed);
    // A TMethod holds only an object and a code part, so SetMethod has to check the signature
    // through the code part. It returns false for a mismatch and leaves the event assigned as
    // before.
    EXPECT_TRUE(onClick.SetMethod(&w, TMethod{&w, clicked->Code}));
    EXPECT_TRUE(w.OnClick().SameCode(Bind<&TWidget::Clicked>(&w)));
    // The way back, from the code part of an assigned event to the published entry; the very same
    // entry must be found, hence the pointer comparison.
    EXPECT_EQ(TWidget::StaticClass()->FindMethodByCode(w.OnClick().CodePart()), clicked);
    EXPECT_FALSE(onClick.SetMethod(&w, TMethod{&w, pressed->Code}));
    EXPECT_TRUE(w.OnClick().SameCode(Bind<&TWidget::Clicked>(&w)));
}

TEST(Properties, ComponentReferencesAreCheckedForTheirClass) {
    TWidget w(nullptr);
    TComponent other(nullptr);
    const TPropInfo& buddy = *GetPropInfo(&w, "Buddy");
    EXPECT_EQ(buddy.PropClass(), TWidget::StaticClass());
    // The referenced object is a plain TComponent, an ancestor of the required TWidget, so it is
    // refused with an exception instead of being stored as the wrong type.
    EXPECT_THROW(buddy.SetObj(&w, &other), EInvalidCast);
    buddy.SetObj(&w, &w);
    EXPECT_EQ(w.Buddy(), &w);
}

TEST(Properties, FactoriesFollowHowAClassIsConstructed) {
    EXPECT_EQ(TWidget::StaticClass()->ConstructedAs, TClassInfo::Construction::Component);
    EXPECT_EQ(TCollectionItem::StaticClass()->ConstructedAs, TClassInfo::Construction::CollectionItem);
    TComponent owner(nullptr);
    // The factory passes its argument on as the owner. A width of 100 shows that the constructor
    // of TBigWidget itself ran; that of TWidget alone would leave 10.
    TObject* made = TBigWidget::StaticClass()->Factory(&owner);
    ASSERT_TRUE(made->Is<TBigWidget>());
    EXPECT_EQ(static_cast<TBigWidget*>(made)->Owner(), &owner);
    EXPECT_EQ(static_cast<TBigWidget*>(made)->Width(), 100);
}

} // namespace
