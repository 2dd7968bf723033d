// SPDX-License-Identifier: MIT
// Stored descriptions: what sections and items write, and a bar read with its storage and
// theme controller.
#include "BarTestSupport.h"

#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

namespace bartest {
namespace {

// Fixture for the tests that turn components into text and back. It adds to BarTest only the class
// registration that reading needs.
class StreamingTest : public BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        // The reader creates each object from the class name in its text, so the classes must be
        // registered before the first read. Sections and items are missing here because their
        // collection creates them, not a class name.
        for (TClass c : {TKivExplorerBar::StaticClass(), TKivExplorerBarStorage::StaticClass(),
                         TKivExplorerBarController::StaticClass(), TForm::StaticClass()})
            RegisterClass(c);
    }
};

TEST_F(StreamingTest, SectionsAndItemsWriteWhatDiffersAndReadBackTheSame) {
    TOwnedPtr<TKivExplorerBarStorage> storage(new TKivExplorerBarStorage(nullptr));
    storage->SetName("Storage");
    TKivExplorerBarSection* plain = storage->Sections()->Add();
    plain->Items()->Add()->SetCaption("Open");
    TKivExplorerBarSection* styled = storage->Sections()->Add();
    styled->SetName("Details");
    styled->SetStyle(ebsOwnerDraw);
    styled->SetExpanded(false);
    styled->SetHeight(60);
    styled->SetParentFont(false);
    styled->Font()->SetName("Verdana");
    styled->SetItemsVSpace(9);
    styled->SetInformation("<b>x</b>");
    TKivExplorerBarItem* item = styled->Items()->Add();
    item->SetTag(3);
    item->SetImageIndex(2);
    const String text = ComponentToText(storage.get());

    // Cuts the text at the second section's name, so the first part holds the untouched section
    // and its item. The cut relies on Name being written before the section's other properties.
    const String first = text.substr(0, text.find("Name = 'Details'"));
    // The newline and six spaces before Visible match only a line at the section's own depth. An
    // item's properties sit four columns deeper and do not match.
    for (const char* absent : {"Style", "Expanded", "\n      Visible", "Font.", "ParentFont", "ItemsVSpace",
                               "HeaderSize", "Margin", "LinkedControlAlign", "Tag"})
        EXPECT_EQ(first.find(absent), String::npos) << absent << "\n" << text;
    // An item writes these even at values nobody set, unlike its section. Section1 is the name
    // given to a section that was added without one.
    for (const char* present : {"Name = 'Section1'", "Caption = 'Open'", "Enabled = True", "ImageIndex = -1",
                                "Index = 0", "LinkedControlLeft = 0"})
        EXPECT_NE(first.find(present), String::npos) << present << "\n" << text;
    const String second = text.substr(text.find("Name = 'Details'"));
    for (const char* present :
         {"Style = ebsOwnerDraw", "Expanded = False", "Height = 60", "Font.Name = 'Verdana'",
          "ParentFont = False", "ItemsVSpace = 9", "Information = '<b>x</b>'", "Tag = 3", "ImageIndex = 2"})
        EXPECT_NE(second.find(present), String::npos) << present << "\n" << text;

    // Writing the copy again and comparing whole texts covers every property written, so a value
    // lost or altered on reading shows up as a difference.
    TOwnedPtr<TComponent> copy(ReadComponent(text));
    EXPECT_EQ(ComponentToText(copy.get()), text);
}

TEST_F(StreamingTest, ABarReadWithItsStorageAndControllerBindsToBothAtTheEnd) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    // Look leaves CtlXP out and so keeps its default of True, while Bar's own text says False.
    // That conflict shows which side wins once loading ends.
    ReadRootComponent(form.get(), R"(object Host: TForm
  Left = 0
  Top = 0
  ClientWidth = 300
  ClientHeight = 400
  object Look: TKivExplorerBarController
    Color = clRed
    HSpace = 4
  end
  object Store: TKivExplorerBarStorage
    Sections = <
      item
        Name = 'Stored'
        Style = ebsOwnerDraw
        Height = 50
        HeaderSize = 20
      end>
  end
  object Bar: TKivExplorerBar
    Left = 0
    Top = 0
    Width = 200
    Height = 300
    CtlXP = False
    Sections = <
      item
        Name = 'Own'
      end>
    SectionStorage = Store
    ThemeController = Look
  end
end
)");
    auto* bar = As<TKivExplorerBar>(form->FindComponent("Bar"));
    auto* store = As<TKivExplorerBarStorage>(form->FindComponent("Store"));
    ASSERT_NE(bar, nullptr);
    // The storage's collection is now the one in use and points to the bar. The bar's own
    // collection has let go of it but keeps the section it read.
    EXPECT_EQ(bar->ActiveSections(), store->Sections());
    EXPECT_EQ(store->Sections()->ExplorerBar(), bar);
    EXPECT_EQ(bar->Sections()->ExplorerBar(), nullptr);
    EXPECT_EQ(bar->Sections()->GetItems(0)->Name(), "Own");
    // The controller's look replaced the bar's own, CtlXP included.
    EXPECT_EQ(bar->Color(), clRed);
    // The 4 also shapes the section checked below: 200 wide less 4 on each side is 192, and a
    // header of 20 plus a body of 50 is 70 high.
    EXPECT_EQ(bar->HSpace(), 4);
    EXPECT_TRUE(bar->CtlXP());
    // Loaded arranged the sections.
    EXPECT_EQ(store->Sections()->GetItems(0)->SectionRect(), Bounds(4, 10, 192, 70));

    const String text = ComponentToText(form.get());
    // Look and Store are written before Bar, and Look has its own Color and HSpace, so the search
    // must start at Bar.
    const String barText = text.substr(text.find("object Bar"));
    // A bar with a controller leaves the look out of its text and writes only the reference.
    // "Color" is matched as a substring, so it rules out ItemsColor and the like too.
    for (const char* absent : {"Color", "HSpace", "CtlXP"})
        EXPECT_EQ(barText.find(absent), String::npos) << absent << "\n" << barText;
    EXPECT_NE(barText.find("SectionStorage = Store"), String::npos) << barText;
    EXPECT_NE(barText.find("ThemeController = Look"), String::npos) << barText;
}

TEST_F(StreamingTest, GlyphStripsReadWithoutThemesAreCutWhenLoadingEnds) {
    TOwnedPtr<TKivExplorerBar> source(new TKivExplorerBar(nullptr));
    source->SetName("Bar");
    // A strip holds several glyphs side by side: this one of 30 x 10 must yield a glyph 10 wide.
    TBitmap strip(30, 10, pf32bit);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(TRect(0, 0, 30, 10));
    source->SetExpandGlyph(&strip);
    source->SetCtlXP(false);
    const String text = ComponentToText(source.get());
    // Without the strip in the text, the reading below would prove nothing about cutting it.
    ASSERT_NE(text.find("ExpandGlyph.Data"), String::npos) << text;

    TOwnedPtr<TComponent> read(ReadComponent(text));
    auto* bar = As<TKivExplorerBar>(read.get());
    // The whole strip stays available at its full width next to the glyph cut from it.
    EXPECT_EQ(bar->ExpandGlyph()->Width(), 30);
    EXPECT_EQ(bar->ExpandGlyphUp()->Width(), 10);
    // A red pixel in the middle shows that the strip's content was copied, not just a bitmap of
    // the right size made.
    EXPECT_EQ(bar->ExpandGlyphUp()->Canvas()->Pixels(5, 5), clRed);
    // No collapse strip was set, so this is the built-in glyph, 19 wide.
    EXPECT_EQ(bar->CollapseGlyphUp()->Width(), 19);
}

TEST_F(StreamingTest, ANamedNewBarWritesOnlyWhatIsStoredOrWasChanged) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("Host");
    // The form owns the bar and frees it, so a plain pointer is enough.
    auto* bar = new TKivExplorerBar(form.get());
    bar->SetParent(form.get());
    bar->SetName("Bar");
    String text = ComponentToText(form.get());
    // Starting at the bar keeps the form's own properties out of the search.
    String barText = text.substr(text.find("object Bar"));
    // Naming the bar must not put a Caption in its text, neither now nor after the changes below.
    EXPECT_EQ(barText.find("Caption"), String::npos) << barText;
    // The header font is written even though nothing changed it.
    EXPECT_NE(barText.find("HeaderFont.Name = 'Tahoma'"), String::npos) << barText;

    bar->SetHint("Tip");
    bar->SetColor(clRed);
    // The text is a snapshot, so it has to be written again after the changes.
    text = ComponentToText(form.get());
    barText = text.substr(text.find("object Bar"));
    for (const char* present : {"Hint = 'Tip'", "Color = clRed"})
        EXPECT_NE(barText.find(present), String::npos) << present << "\n" << barText;
    EXPECT_EQ(barText.find("Caption"), String::npos) << barText;
}

} // namespace
} // namespace bartest
