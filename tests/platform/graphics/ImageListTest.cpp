// SPDX-License-Identifier: MIT
// Image lists: storing cells, drawing through masks, greyed and blended images, change
// links and the stored form.
#include "platform/graphics/ImageList.h"

#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace vcl;

namespace {

using TLegend = std::map<char, TColor>;
// The one legend the helpers share, so a picture painted from characters can be read back with the
// same characters. The colours are all different, so a pixel matches at most one entry.
TLegend Colours() {
    return {{'.', clWhite}, {'#', clBlack}, {'r', clRed}, {'g', clLime}, {'b', clBlue}, {'y', clYellow}};
}

std::unique_ptr<TBitmap> MakeBitmap(std::initializer_list<const char*> rows, TPixelFormat format = pf32bit) {
    const TLegend legend = Colours();
    const int width = static_cast<int>(std::strlen(*rows.begin()));
    auto bitmap = std::make_unique<TBitmap>(width, static_cast<int>(rows.size()), pf32bit);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x)
            bitmap->Canvas()->SetPixels(x, y, legend.at(row[x]));
        ++y;
    }
    // The pixels are painted at 32 bits and converted only once the picture is complete, so a
    // pf1bit mask is made from finished black and white pixels.
    bitmap->SetPixelFormat(format);
    return bitmap;
}

std::unique_ptr<TBitmap> Filled(int width, int height, TColor colour) {
    auto bitmap = std::make_unique<TBitmap>(width, height, pf32bit);
    bitmap->Canvas()->Brush()->SetColor(colour);
    bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

::testing::AssertionResult Shows(TBitmap& bitmap, std::initializer_list<const char*> rows) {
    // Both pictures become text with one line per row, so a wrong size fails the comparison just
    // as a wrong colour does, and the failure message shows the two side by side.
    std::string expected, actual;
    for (const char* row : rows)
        expected += std::string(row) + "\n";
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            // A colour that is not exactly one of the legend's, such as a blended one, stays '?'
            // and can't match an expected row.
            char c = '?';
            for (const auto& [ch, colour] : Colours())
                if (bitmap.Canvas()->Pixels(x, y) == colour) c = ch;
            actual += c;
        }
        actual += "\n";
    }
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected\n" << expected << "actual\n" << actual;
}

// The colour at (0, 0) of each image.
std::string Order(TCustomImageList& list) {
    std::string out;
    TBitmap cell;
    for (int i = 0; i < list.Count(); ++i) {
        // The same bitmap receives each image in turn, so the pixel has to be read before the next
        // round.
        list.GetBitmap(i, &cell);
        char c = '?';
        for (const auto& [ch, colour] : Colours())
            if (cell.Canvas()->Pixels(0, 0) == colour) c = ch;
        out += c;
    }
    return out;
}

// Stands in for a real reader or writer: DefineProperties hands over its callbacks, and the test
// then calls them directly with whatever bytes it likes.
class TCaptureFiler : public TFiler {
public:
    std::function<void(const TBytes&)> Read;
    std::function<void(TBytes&)> Write;
    bool HasData = false;
    void DefineProperty(const String&, std::function<void(TReader&)>, std::function<void(TWriter&)>,
                        bool) override {}
    void DefineBinaryProperty(const String& name, std::function<void(const TBytes&)> read,
                              std::function<void(TBytes&)> write, bool hasData) override {
        if (name != "Bitmap") return;
        // The callbacks are kept beyond the DefineProperties call. The tests run them later, while
        // the list that supplied them still exists.
        Read = std::move(read);
        Write = std::move(write);
        HasData = hasData;
    }
};

} // namespace

TEST(TImageListTest, Defaults) {
    TImageList list(nullptr);
    EXPECT_EQ(list.Width(), 16);
    EXPECT_EQ(list.Height(), 16);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.BkColor(), clNone);
    EXPECT_EQ(list.BlendColor(), clNone);
    EXPECT_TRUE(list.Masked());
    EXPECT_EQ(list.ImageType(), itImage);
    EXPECT_EQ(list.DrawingStyle(), dsNormal);
    EXPECT_EQ(list.AllocBy(), 4);
    // A width of zero is refused in the constructor itself, so no list with empty cells comes into
    // being.
    EXPECT_THROW(TImageList(0, 16), EInvalidOperation);
}

TEST(TImageListTest, AStripAddsOneImagePerCell) {
    TImageList list(2, 2);
    auto strip = MakeBitmap({"rrggbb", "rrggbb"});
    // The strip is 6 pixels wide and a cell is 2, which gives three images. Add returns the index
    // of the first new one: 0 here, and 3 for the next bitmap.
    EXPECT_EQ(list.Add(strip.get(), nullptr), 0);
    EXPECT_EQ(list.Count(), 3);
    auto one = Filled(2, 2, clYellow);
    EXPECT_EQ(list.Add(one.get(), nullptr), 3);
    EXPECT_EQ(Order(list), "rgby");
    // With no image, Add reports -1 and leaves the count as it was.
    EXPECT_EQ(list.Add(nullptr, nullptr), -1);
    EXPECT_EQ(list.Count(), 4);
    // A list grows past its first allocation.
    for (int i = 0; i < 10; ++i)
        list.Add(one.get(), nullptr);
    EXPECT_EQ(list.Count(), 14);
    EXPECT_EQ(Order(list).substr(0, 4), "rgby");
}

TEST(TImageListTest, DrawShowsTheImageWhereTheMaskIsBlack) {
    TImageList list(3, 2);
    auto image = MakeBitmap({"rbr", "byb"});
    auto mask = MakeBitmap({"#.#", ".##"}, pf1bit);
    ASSERT_EQ(list.Add(image.get(), mask.get()), 0);
    auto canvas = Filled(5, 4, clLime);
    // Drawn at (1, 1), the top row "rbr" under mask "#.#" changes x = 1 and x = 3 to red and
    // leaves the lime at x = 2. The second row "byb" under ".##" leaves x = 1 and paints yellow
    // and blue after it.
    list.Draw(canvas->Canvas(), 1, 1, 0);
    // Only the image's top-left pixel falls inside the 5 x 4 canvas, so a single red pixel appears
    // in the last corner.
    list.Draw(canvas->Canvas(), 4, 3, 0); // clipped at the canvas edge
    list.Draw(canvas->Canvas(), 0, 0, 7); // no such image: nothing
    EXPECT_TRUE(Shows(*canvas, {"ggggg", "grgrg", "ggybg", "ggggr"}));

    auto maskOnly = Filled(3, 2, clLime);
    // itMask paints the mask itself in black and white, so none of the lime shows through.
    list.Draw(maskOnly->Canvas(), 0, 0, 0, dsNormal, itMask);
    EXPECT_TRUE(Shows(*maskOnly, {"#.#", ".##"}));
    TBitmap got;
    ASSERT_TRUE(list.GetMask(0, &got));
    EXPECT_EQ(got.PixelFormat(), pf1bit);
    EXPECT_TRUE(Shows(got, {"#.#", ".##"}));
    ASSERT_TRUE(list.GetBitmap(0, &got));
    // The blue pixels under the white parts of the mask are still there: the mask decides what is
    // drawn and does not wipe the stored colours.
    EXPECT_TRUE(Shows(got, {"rbr", "byb"}));
    // An index past the end gives false here, whereas Delete and Replace throw for one.
    EXPECT_FALSE(list.GetBitmap(1, &got));
}

TEST(TImageListTest, AddMaskedMakesTheMaskFromAColour) {
    TImageList list(3, 1);
    auto image = MakeBitmap({"ryb"});
    list.AddMasked(image.get(), clYellow);
    auto bottomLeft = MakeBitmap({"byr"});
    // In this one-row bitmap that colour turns out to be the blue of the left pixel, so "byr"
    // drawn over lime gives "gyr".
    list.AddMasked(bottomLeft.get(), clDefault); // the image's own transparent colour
    auto canvas = Filled(3, 2, clLime);
    list.Draw(canvas->Canvas(), 0, 0, 0);
    list.Draw(canvas->Canvas(), 0, 1, 1);
    EXPECT_TRUE(Shows(*canvas, {"rgb", "gyr"}));
}

TEST(TImageListTest, UnmaskedListsAndBackgroundColours) {
    auto image = MakeBitmap({"ry"});
    auto mask = MakeBitmap({"#."});
    TImageList list(2, 1);
    list.Add(image.get(), mask.get());

    auto canvas = Filled(2, 4, clLime);
    list.Draw(canvas->Canvas(), 0, 0, 0);
    list.SetBkColor(clBlue);
    // With a background colour set, the pixel the mask leaves out is filled with it, so the row
    // reads "rb" instead of "rg".
    list.Draw(canvas->Canvas(), 0, 1, 0);
    // dsTransparent overrules the background colour for this one call, and the lime shows through
    // again.
    list.Draw(canvas->Canvas(), 0, 2, 0, dsTransparent, itImage);
    list.SetMasked(false);
    // Once Masked is off the stored mask is ignored and the whole image is painted. The background
    // colour is still blue but has no pixel left to fill.
    list.Draw(canvas->Canvas(), 0, 3, 0);
    EXPECT_TRUE(Shows(*canvas, {"rg", "rb", "rg", "ry"}));

    TImageList plain(2, 1);
    plain.SetMasked(false);
    plain.Add(image.get(), mask.get()); // the mask is not kept
    // Turning Masked on afterwards cannot bring back a mask that was dropped when the image was
    // added, so the yellow pixel is drawn as well.
    plain.SetMasked(true);
    auto other = Filled(2, 1, clLime);
    plain.Draw(other->Canvas(), 0, 0, 0);
    EXPECT_TRUE(Shows(*other, {"ry"}));
}

TEST(TImageListTest, ADisabledImageIsALighterGreyVersion) {
    TImageList list(4, 1);
    auto image = MakeBitmap({"rgby"});
    auto mask = MakeBitmap({"###."});
    list.Add(image.get(), mask.get());
    auto canvas = Filled(4, 1, clBlack);
    // The last argument is the enabled flag; false asks for the grey version.
    list.Draw(canvas->Canvas(), 0, 0, 0, false);
    // Luminance 30/59/11 percent, then halfway to white.
    const int expected[] = {(77 + 255) / 2, (150 + 255) / 2, (28 + 255) / 2};
    for (int x = 0; x < 3; ++x) {
        const COLORREF c = ColorToRGB(canvas->Canvas()->Pixels(x, 0));
        EXPECT_EQ(GetRValue(c), expected[x]) << x;
        EXPECT_EQ(GetGValue(c), expected[x]) << x;
        EXPECT_EQ(GetBValue(c), expected[x]) << x;
    }
    EXPECT_EQ(canvas->Canvas()->Pixels(3, 0), clBlack) << "the mask still applies";

    // Focus and selection blend in the blend colour.
    list.SetBlendColor(clBlue);
    list.Draw(canvas->Canvas(), 0, 0, 0, dsSelected, itImage);
    // Selection mixes half of each colour: red falls from 255 to 128 and blue rises from 0 to 128.
    EXPECT_EQ(ColorToRGB(canvas->Canvas()->Pixels(0, 0)), RGB(128, 0, 128));
    list.Draw(canvas->Canvas(), 0, 0, 0, dsFocus, itImage);
    // Focus mixes in only a quarter: 255 * 3/4 is about 191 red and 255 / 4 about 64 blue. The
    // result starts from the stored red, not from the selected pixel already on the canvas.
    EXPECT_EQ(ColorToRGB(canvas->Canvas()->Pixels(0, 0)), RGB(191, 0, 64));
}

TEST(TImageListTest, InsertDeleteReplaceMoveAndClear) {
    TImageList list(1, 1);
    // Each bitmap is destroyed at the end of its statement, so the later Order calls pass only if
    // the list holds its own copy of the pixels.
    for (TColor c : {clRed, clLime, clBlue})
        list.Add(Filled(1, 1, c).get(), nullptr);
    list.Insert(1, Filled(1, 1, clYellow).get(), nullptr);
    EXPECT_EQ(Order(list), "rygb");
    // An index equal to the count is valid for Insert and appends. Delete, Replace and Move reject
    // that same index below.
    list.Insert(4, Filled(1, 1, clWhite).get(), nullptr);
    EXPECT_EQ(Order(list), "rygb.");
    list.Delete(0);
    EXPECT_EQ(Order(list), "ygb.");
    list.Replace(2, Filled(1, 1, clBlack).get(), nullptr);
    EXPECT_EQ(Order(list), "yg#.");
    list.ReplaceMasked(0, Filled(1, 1, clRed).get(), clNone);
    EXPECT_EQ(Order(list), "rg#.");
    // The target is the position after the image has been taken out: "rg#." without its r is
    // "g#.", and r put back at index 2 gives "g#r.".
    list.Move(0, 2);
    EXPECT_EQ(Order(list), "g#r.");
    list.Move(3, 0);
    EXPECT_EQ(Order(list), ".g#r");

    try {
        list.Delete(4);
        FAIL() << "expected EInvalidOperation";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Invalid ImageList Index");
    }
    EXPECT_THROW(list.Insert(6, Filled(1, 1, clRed).get(), nullptr), EInvalidOperation);
    EXPECT_THROW(list.Replace(4, Filled(1, 1, clRed).get(), nullptr), EInvalidOperation);
    EXPECT_THROW(list.Replace(0, nullptr, nullptr), EInvalidOperation);
    EXPECT_THROW(list.Move(0, 4), EInvalidOperation);
    // The rejected calls above left both the count and the order untouched.
    EXPECT_EQ(Order(list), ".g#r");

    // Index -1 removes every image, unlike other invalid indexes, which throw.
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 0);
    list.Add(Filled(1, 1, clBlue).get(), nullptr);
    EXPECT_EQ(Order(list), "b");
    list.SetWidth(2);
    EXPECT_EQ(list.Count(), 0) << "a new size clears the list";
}

TEST(TImageListTest, EveryChangeReachesEveryLinkAndOnChange) {
    TImageList list(1, 1);
    TChangeLink first, second;
    int firstCount = 0, secondCount = 0, onChange = 0;
    TObject* sender = nullptr;
    first.SetOnChange(TNotifyEvent([&](TObject* s) {
        ++firstCount;
        sender = s;
    }));
    second.SetOnChange(TNotifyEvent([&](TObject*) { ++secondCount; }));
    list.SetOnChange(TNotifyEvent([&](TObject*) { ++onChange; }));
    list.RegisterChanges(&first);
    list.RegisterChanges(&second);
    // A second registration that counted would call the first link twice per change and break the
    // equal counts below.
    list.RegisterChanges(&first); // once only
    EXPECT_EQ(first.Sender(), &list);

    list.Add(Filled(1, 1, clRed).get(), nullptr);
    list.SetBkColor(clBlue);
    list.SetBkColor(clBlue); // no change
    list.SetDrawingStyle(dsFocus);
    list.Delete(0);
    // Add, the first SetBkColor, SetDrawingStyle and Delete make four notifications. Setting the
    // same background colour again makes none.
    EXPECT_EQ(firstCount, 4);
    EXPECT_EQ(secondCount, 4);
    EXPECT_EQ(onChange, 4);
    EXPECT_EQ(sender, &list);

    list.BeginUpdate();
    list.Add(Filled(1, 1, clRed).get(), nullptr);
    list.Add(Filled(1, 1, clRed).get(), nullptr);
    // Changes between BeginUpdate and EndUpdate are held back. EndUpdate then sends a single
    // notification for both additions, taking the count from 4 to 5.
    EXPECT_EQ(firstCount, 4);
    list.EndUpdate();
    EXPECT_EQ(firstCount, 5);

    list.UnRegisterChanges(&second);
    EXPECT_EQ(second.Sender(), nullptr);
    list.Clear();
    EXPECT_EQ(firstCount, 6);
    // The second link stays at 5 because it left after the batched update and before Clear.
    EXPECT_EQ(secondCount, 5);

    {
        TChangeLink temporary;
        list.RegisterChanges(&temporary);
    } // unregisters itself
    // This change would call into a destroyed link had the temporary one stayed registered.
    list.SetMasked(false);
    EXPECT_EQ(firstCount, 7);

    auto owned = std::make_unique<TImageList>(nullptr);
    TChangeLink orphan;
    owned->RegisterChanges(&orphan);
    // The list goes first here, the reverse of the case above, so the list must clear the link's
    // Sender or it would be left dangling.
    owned.reset();
    EXPECT_EQ(orphan.Sender(), nullptr) << "a freed list lets go of its links";
}

TEST(TImageListTest, StoredBitmapDataRoundTrips) {
    TImageList list(3, 2);
    auto image = MakeBitmap({"rbrygy", "bybgrg"});
    auto mask = MakeBitmap({"#.####", ".##..#"}, pf1bit);
    list.Add(image.get(), mask.get());
    TCaptureFiler filer;
    list.DefineProperties(&filer);
    // The flag is true because the list has images. The empty list further down reports false.
    ASSERT_TRUE(filer.HasData);
    TBytes data;
    filer.Write(data);
    ASSERT_GT(data.size(), 16u);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 3), "KIL");
    EXPECT_EQ(data[3], 1) << "version";

    TImageList read(nullptr);
    TCaptureFiler reader;
    read.DefineProperties(&reader);
    EXPECT_FALSE(reader.HasData);
    // Reading replaces the default 16 x 16 size as well as the images, since the cell size travels
    // in the data.
    reader.Read(data);
    EXPECT_EQ(read.Width(), 3);
    EXPECT_EQ(read.Height(), 2);
    EXPECT_EQ(read.Count(), 2);
    auto canvas = Filled(6, 2, clWhite);
    read.Draw(canvas->Canvas(), 0, 0, 0);
    read.Draw(canvas->Canvas(), 3, 0, 1);
    // Image 0 is "rbr" over "byb" with mask "#.#" over ".##", giving "r.r" and ".yb". Image 1 is
    // "ygy" over "grg", of which the mask hides the first two pixels of the second row.
    EXPECT_TRUE(Shows(*canvas, {"r.rygy", ".yb..g"}));
}

TEST(TImageListTest, ABadStreamRaisesEReadErrorAndLeavesTheListEmpty) {
    TImageList source(2, 2);
    // A 4 x 2 bitmap in a 2 x 2 list gives two images, so the good data carries a count of 2.
    source.Add(Filled(4, 2, clRed).get(), nullptr);
    TCaptureFiler filer;
    source.DefineProperties(&filer);
    TBytes good;
    filer.Write(good);

    std::vector<std::pair<const char*, TBytes>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated header", TBytes(good.begin(), good.begin() + 10)});
    cases.push_back({"truncated image", TBytes(good.begin(), good.end() - 5)});
    TBytes magic = good;
    magic[0] = 'X';
    cases.push_back({"wrong magic", magic});
    TBytes version = good;
    version[3] = 9;
    cases.push_back({"unknown version", version});
    TBytes count = good;
    // The count is stored from byte 12 with its low byte first, so this turns 2 into 50.
    count[12] = 50; // more images than the strips hold
    cases.push_back({"count beyond the strips", count});
    TBytes huge = good;
    // Byte 15 is the high byte of the same count, which becomes 0x7F000002, over two thousand
    // million images.
    huge[15] = 0x7F;
    cases.push_back({"absurd count", huge});
    TBytes corrupt = good;
    corrupt[30] ^= 0xFF;
    cases.push_back({"damaged PNG", corrupt});

    for (const auto& [what, bytes] : cases) {
        TImageList list(2, 2);
        // The list starts with an image so that a count of zero afterwards proves the failed read
        // emptied it.
        list.Add(Filled(2, 2, clBlue).get(), nullptr);
        int changes = 0;
        // The handler is attached after Add, so the one change counted below comes from the failed
        // read alone.
        list.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
        TCaptureFiler reader;
        list.DefineProperties(&reader);
        EXPECT_THROW(reader.Read(bytes), EReadError) << what;
        EXPECT_EQ(list.Count(), 0) << what;
        EXPECT_EQ(changes, 1) << what;
    }
}

TEST(TImageListTest, StoredDescriptionsWriteAndReadTheImages) {
    // The text names the class TImageList and the colour clRed, so both sets of names are
    // registered before anything is written or read back.
    RegisterGraphicsClasses();
    RegisterColorIdents();
    TComponent root(nullptr);
    root.SetName("Module");
    // The root component owns the list and frees it, hence the plain new.
    auto* list = new TImageList(&root);
    list->SetName("Glyphs");
    list->SetSize(2, 1);
    list->SetBkColor(clRed);
    // Cells are 2 x 1, so the four-pixel strip stores two images, each with its right pixel
    // transparent.
    list->Add(MakeBitmap({"gbyr"}).get(), MakeBitmap({"#.#."}).get());

    const String text = ComponentToText(&root);
    EXPECT_NE(text.find("object Glyphs: TImageList"), String::npos) << text;
    EXPECT_NE(text.find("BkColor = clRed"), String::npos) << text;
    EXPECT_NE(text.find("Height = 1"), String::npos) << text;
    EXPECT_NE(text.find("Bitmap = {"), String::npos) << text;
    EXPECT_EQ(text.find("Masked"), String::npos) << "defaults are not written";

    TComponent copy(nullptr);
    TReader reader(text, "module.dfm");
    reader.ReadRootComponent(&copy);
    auto* read = TryAs<TImageList>(copy.FindComponent("Glyphs"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Count(), 2);
    EXPECT_EQ(read->Width(), 2);
    EXPECT_EQ(read->BkColor(), clRed);
    auto canvas = Filled(4, 1, clWhite);
    // With the stored red background still set, the transparent pixels would be filled red and the
    // white canvas could not show through.
    read->SetBkColor(clNone);
    read->Draw(canvas->Canvas(), 0, 0, 0);
    read->Draw(canvas->Canvas(), 2, 0, 1);
    EXPECT_TRUE(Shows(*canvas, {"g.y."}));
}

// ---- Other sizes ---------------------------------------------------------------------------

// One image filling the cell in one colour, with a transparent top-left pixel.
static std::unique_ptr<TImageList> SolidList(int size, TColor colour) {
    auto list = std::make_unique<TImageList>(size, size);
    auto mask = Filled(size, size, clBlack);
    // White in the mask means transparent, so this single pixel is the hole the sizing tests look
    // for.
    mask->Canvas()->SetPixels(0, 0, clWhite);
    list->Add(Filled(size, size, colour).get(), mask.get());
    return list;
}

TEST(TImageListTest, TheBestSizeIsTheNarrowestThatIsWideEnoughElseTheWidest) {
    auto small = SolidList(16, clRed), middle = SolidList(24, clLime), large = SolidList(32, clBlue);
    // The 32-pixel list is added before the 24-pixel one, so the results below cannot come from
    // taking the first list that is wide enough.
    small->AddResolution(large.get());
    small->AddResolution(middle.get());
    small->AddResolution(middle.get()); // once is enough
    const struct {
        int Width;
        TCustomImageList* Expected;
    } cases[] = {{8, small.get()},  {16, small.get()}, {17, middle.get()}, {24, middle.get()},
                 {25, large.get()}, {32, large.get()}, {64, large.get()}};
    for (const auto& c : cases)
        EXPECT_EQ(small->BestFor(c.Width), c.Expected) << c.Width;
    // A list that goes is forgotten; one taken back too.
    large.reset();
    // Nothing of width 32 is left, so the widest remaining list, 24, is chosen.
    EXPECT_EQ(small->BestFor(32), middle.get());
    small->RemoveResolution(middle.get());
    // The list itself is a candidate too, and the only one once the others are gone. Had the
    // repeated AddResolution counted twice, one removal would not have been enough.
    EXPECT_EQ(small->BestFor(32), small.get());
}

TEST(TImageListTest, DrawSizedTakesTheBestListAndResamplesOnlyWhenNoneFits) {
    auto small = SolidList(16, clRed), large = SolidList(32, clBlue);
    small->AddResolution(large.get());
    const struct {
        int Width;
        TColor Inside;
        // Widths 16 and 32 match a list exactly. Width 24 shrinks the 32-pixel image, and 48
        // enlarges it because no list is wide enough.
        bool CornerTransparent; // only a list drawn as it is keeps a one-pixel hole whole
    } cases[] = {{16, clRed, true}, {32, clBlue, true}, {24, clBlue, false}, {48, clBlue, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        auto canvas = Filled(60, 60, clWhite);
        small->DrawSized(canvas->Canvas(), 2, 3, 0, c.Width);
        EXPECT_EQ(canvas->Canvas()->Pixels(2 + c.Width / 2, 3 + c.Width / 2), c.Inside);
        // The image starts at (2, 3), so its last pixel is at (2 + Width - 1, 3 + Width - 1). The
        // next two checks look one pixel beyond the right and bottom edges.
        EXPECT_EQ(canvas->Canvas()->Pixels(1 + c.Width, 2 + c.Width), c.Inside) << "bottom right";
        EXPECT_EQ(canvas->Canvas()->Pixels(2 + c.Width, 3 + c.Width / 2), clWhite) << "right of the image";
        EXPECT_EQ(canvas->Canvas()->Pixels(2 + c.Width / 2, 3 + c.Width), clWhite) << "below the image";
        if (c.CornerTransparent)
            EXPECT_EQ(canvas->Canvas()->Pixels(2, 3), clWhite);
        else
            EXPECT_NE(canvas->Canvas()->Pixels(2, 3), c.Inside) << "the hole blends into its neighbours";
    }
}

TEST(TImageListTest, AnImageGrownSmoothlyShadesItsEdges) {
    // Left half black, right half white, no transparency.
    TImageList list(4, 1);
    list.Add(MakeBitmap({"##.."}).get(), nullptr);
    auto canvas = Filled(8, 3, clRed);
    // Only a width is passed. The height follows in proportion: 1 * 8 / 4 = 2 rows.
    list.DrawSized(canvas->Canvas(), 0, 0, 0, 8);
    std::vector<int> greys;
    for (int x = 0; x < 8; ++x)
        greys.push_back(static_cast<int>(GetRValue(canvas->Canvas()->Pixels(x, 0))));
    // Ends keep their colour, the middle passes through grey in steps, never back.
    EXPECT_EQ(greys.front(), 0);
    EXPECT_EQ(greys.back(), 255);
    EXPECT_TRUE(std::is_sorted(greys.begin(), greys.end()));
    // Plain pixel doubling would give exactly 0 at x = 3 and 255 at x = 4, so these two checks are
    // what tell smooth scaling from it.
    EXPECT_GT(greys[3], 0);
    EXPECT_LT(greys[4], 255);
    // 4 x 1 grows to 8 x 2.
    EXPECT_EQ(canvas->Canvas()->Pixels(0, 1), clBlack);
    // The third row keeps the canvas's red, which shows that the enlarged image stops after two
    // rows.
    EXPECT_EQ(canvas->Canvas()->Pixels(0, 2), clRed);
}
