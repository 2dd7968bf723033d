// SPDX-License-Identifier: MIT
// TBitmap and TPicture: pixels, sizes, formats, transparency, copies, stored forms.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

#include <unistd.h>

using namespace vcl;

namespace {

constexpr TColor Red = clRed, Green = clLime, Blue = clBlue, White = clWhite, Black = clBlack;

// What DefineProperties offers a stream writer or reader.
class TCaptureFiler : public TFiler {
public:
    struct TBinary {
        std::function<void(const TBytes&)> Read;
        std::function<void(TBytes&)> Write;
        bool HasData = false;
    };
    // Indexing with an unknown name adds an entry whose callbacks are empty and throw when called,
    // so a name has to be defined before they are run.
    std::map<String, TBinary> Binaries;
    TPersistent* AncestorObject = nullptr;

    void DefineProperty(const String&, std::function<void(TReader&)>, std::function<void(TWriter&)>,
                        bool) override {}
    void DefineBinaryProperty(const String& name, std::function<void(const TBytes&)> read,
                              std::function<void(TBytes&)> write, bool hasData) override {
        // A second definition under the same name replaces the first. The callbacks are stored
        // even when hasData is false, so a test can read into an object that is still empty.
        Binaries[name] = TBinary{std::move(read), std::move(write), hasData};
    }
    TPersistent* Ancestor() const override { return AncestorObject; }
};

// Goes through the canvas, so colours compare in the same way for indexed and direct pixel
// formats.
TColor At(TBitmap& bitmap, int x, int y) {
    return bitmap.Canvas()->Pixels(x, y);
}

// Counts from the moment of the call, so drawing done earlier to set up a test is left out. The
// handler keeps a reference to counter, which must stay alive while changes can occur. The result
// is always 0 and carries nothing.
int CountChanges(TGraphic& graphic, int& counter) {
    counter = 0;
    graphic.SetOnChange(TNotifyEvent([&counter](TObject*) { ++counter; }));
    return 0;
}

} // namespace

TEST(TBitmapTest, NewBitmapsAreWhiteAndAnEmptyOneHasNoPixels) {
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Handle(), nullptr);
    EXPECT_EQ(empty.PixelFormat(), pfDevice);
    EXPECT_THROW(empty.ScanLine(0), EInvalidGraphic);

    TBitmap bitmap(3, 2);
    EXPECT_FALSE(bitmap.Empty());
    ASSERT_NE(bitmap.Handle(), nullptr);
    DIBSECTION ds;
    // For a DIB section GetObject fills a whole DIBSECTION and returns its size; for another kind
    // of bitmap it returns only the size of a BITMAP.
    ASSERT_EQ(GetObject(bitmap.Handle(), sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bitmap.ScanLine(0)) << "a DIB section whose first row is the top one";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(bitmap, x, y), White);

    // One zero dimension is enough: the bitmap becomes empty and gives up its handle.
    bitmap.SetWidth(0);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
}

TEST(TBitmapTest, SetSizeKeepsWhatFitsMakesNewPixelsWhiteAndNotifiesOnce) {
    for (TPixelFormat format : {pf1bit, pf4bit, pf8bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(PixelFormatInfo().Names[format]);
        // Widths of 11 and 13 end inside a byte in the packed formats. At 4 bits, column 10 is the
        // high half of the sixth byte and column 11 starts as its unused low half, which must turn
        // white when the bitmap grows.
        TBitmap bitmap(11, 3, format);
        bitmap.Canvas()->SetPixels(0, 0, Black);
        bitmap.Canvas()->SetPixels(9, 2, Black);
        bitmap.Canvas()->SetPixels(10, 1, Black);
        int changes = 0;
        CountChanges(bitmap, changes);
        bitmap.SetSize(13, 4);
        EXPECT_EQ(changes, 1);
        bitmap.SetSize(13, 4);
        EXPECT_EQ(changes, 1) << "the same size changes nothing";
        EXPECT_EQ(bitmap.PixelFormat(), format);
        EXPECT_EQ(At(bitmap, 0, 0), Black);
        EXPECT_EQ(At(bitmap, 9, 2), Black);
        EXPECT_EQ(At(bitmap, 10, 1), Black);
        EXPECT_EQ(At(bitmap, 11, 1), White);
        EXPECT_EQ(At(bitmap, 12, 3), White);
        EXPECT_EQ(At(bitmap, 5, 3), White);
        // Cuts off (9, 2) by height and (10, 1) by width. The white at (9, 1) shows that neither
        // black pixel slid into the part that is kept.
        bitmap.SetSize(10, 2);
        EXPECT_EQ(At(bitmap, 0, 0), Black);
        EXPECT_EQ(At(bitmap, 9, 1), White);
        // The canvas follows the new pixels.
        bitmap.Canvas()->SetPixels(9, 1, Black);
        EXPECT_EQ(At(bitmap, 9, 1), Black);
    }
}

TEST(TBitmapTest, DrawingOnTheCanvasIsAChangeOfTheBitmap) {
    TBitmap bitmap(4, 4);
    int changes = 0;
    CountChanges(bitmap, changes);
    bitmap.Canvas()->Brush()->SetColor(Red);
    bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
    bitmap.Canvas()->MoveTo(0, 3);
    bitmap.Canvas()->LineTo(4, 3);
    // FillRect and LineTo count once each. Setting the brush colour and moving the pen alter no
    // pixels and must not notify.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(bitmap.Modified());
    EXPECT_EQ(At(bitmap, 1, 1), Red);
}

TEST(TBitmapTest, AssignMakesADeepCopyWithOneNotification) {
    TBitmap source(5, 3, pf8bit);
    source.SetPalette({RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 255, 255)});
    // Writes palette index 1, red, straight into the row, so the copy has to bring over both the
    // indices and the palette to show red.
    static_cast<std::uint8_t*>(source.ScanLine(1))[2] = 1;
    source.SetTransparent(true);
    // Setting a colour also switches the mode to tmFixed, which the copy must take over.
    source.SetTransparentColor(Red);

    TBitmap copy;
    int changes = 0;
    CountChanges(copy, changes);
    copy.Assign(&source);
    // Size, format, palette and transparency all change, yet listeners must hear of it just once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.Height(), 3);
    EXPECT_EQ(copy.PixelFormat(), pf8bit);
    EXPECT_EQ(copy.Palette(), source.Palette());
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    EXPECT_EQ(copy.TransparentColor(), Red);
    EXPECT_EQ(At(copy, 2, 1), Red);
    EXPECT_NE(copy.Handle(), source.Handle());

    copy.Canvas()->SetPixels(2, 1, Black);
    EXPECT_EQ(At(source, 2, 1), Red) << "the pixels are not shared";

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    TFont font;
    EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(TBitmapTest, TransparentColorFollowsItsMode) {
    TBitmap empty;
    EXPECT_EQ(empty.TransparentColor(), clDefault);

    TBitmap bitmap(3, 3);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    bitmap.Canvas()->SetPixels(0, 2, Green);
    EXPECT_EQ(bitmap.TransparentColor(), Green) << "the bottom-left pixel";
    bitmap.Canvas()->SetPixels(0, 2, Blue);
    EXPECT_EQ(bitmap.TransparentColor(), Blue) << "read when asked";

    int changes = 0;
    CountChanges(bitmap, changes);
    // Switching to tmFixed freezes the colour read at that moment, so the red pixel drawn next no
    // longer alters the answer.
    bitmap.SetTransparentMode(tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), Blue) << "fixed at the colour it had";
    bitmap.Canvas()->SetPixels(0, 2, Red);
    EXPECT_EQ(bitmap.TransparentColor(), Blue);
    bitmap.SetTransparentColor(clYellow);
    EXPECT_EQ(bitmap.TransparentColor(), clYellow);
    bitmap.SetTransparentColor(clYellow);
    // The repeated clYellow before this counts as no change. clDefault asks for a return to
    // tmAuto, so the corner pixel, now red, is read again.
    bitmap.SetTransparentColor(clDefault);
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), Red);
    bitmap.SetTransparentColor(clAqua);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    bitmap.SetTransparentMode(tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), Red);
    // mode, colour, back to auto, colour, mode; the canvas call counts too.
    EXPECT_EQ(changes, 6);
}

TEST(TBitmapTest, PixelFormatConvertsThePixels) {
    TBitmap bitmap(4, 2, pf32bit);
    const TColor colours[] = {clRed, clNavy, static_cast<TColor>(RGB(200, 200, 200)),
                              static_cast<TColor>(RGB(60, 60, 60))};
    // Only row 0 is coloured. Row 1 stays white and adds the fifth palette entry expected below.
    for (int x = 0; x < 4; ++x)
        bitmap.Canvas()->SetPixels(x, 0, colours[x]);

    TBitmap eight;
    eight.Assign(&bitmap);
    eight.SetPixelFormat(pf8bit);
    EXPECT_EQ(eight.Palette().size(), 5u) << "the exact colours when they fit: four and white";
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(eight, x, 0), colours[x]);

    TBitmap four;
    four.Assign(&eight);
    four.SetPixelFormat(pf4bit);
    EXPECT_EQ(four.PixelFormat(), pf4bit);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(four, x, 0), colours[x]);

    TBitmap mono;
    mono.Assign(&bitmap);
    mono.SetMonochrome(true);
    EXPECT_EQ(mono.PixelFormat(), pf1bit);
    EXPECT_TRUE(mono.Monochrome());
    // Each pixel becomes black or white by its lightness. Pure red counts as dark, and only the
    // light grey turns white.
    const TColor byLightness[] = {Black, Black, White, Black};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(mono, x, 0), byLightness[x]) << x;
    EXPECT_EQ(At(mono, 0, 1), White);

    // More colours than the table holds: the nearest of the fixed table.
    TBitmap many(20, 1, pf32bit);
    // Steps of 12 give 20 different reds from 0 to 228, more than the 16 entries a 4-bit palette
    // can hold.
    for (int x = 0; x < 20; ++x)
        many.Canvas()->SetPixels(x, 0, static_cast<TColor>(RGB(static_cast<BYTE>(x * 12), 0, 0)));
    many.SetPixelFormat(pf4bit);
    EXPECT_EQ(many.Palette().size(), 16u);
    EXPECT_EQ(At(many, 0, 0), Black);
    EXPECT_EQ(At(many, 11, 0), clMaroon); // 132 is nearest 128
    EXPECT_EQ(At(many, 19, 0), clRed);    // 228 is nearest 255

    TBitmap direct(2, 1, pf32bit);
    direct.Canvas()->SetPixels(1, 0, Red);
    direct.SetPixelFormat(pf24bit);
    EXPECT_EQ(direct.PixelFormat(), pf24bit);
    EXPECT_EQ(At(direct, 1, 0), Red);
    EXPECT_THROW(direct.SetPixelFormat(pfCustom), EInvalidGraphic);
}

TEST(TBitmapTest, ScanLineLayoutFollowsTheFormat) {
    TBitmap direct(3, 2, pf32bit);
    direct.Canvas()->SetPixels(2, 1, static_cast<TColor>(RGB(0x12, 0x34, 0x56)));
    // A 32-bit DIB stores blue, green, red and an unused byte, so a little-endian read gives
    // 0x123456, although RGB() itself packs red lowest. The mask drops the unused byte.
    EXPECT_EQ(static_cast<std::uint32_t*>(direct.ScanLine(1))[2] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(direct.BytesPerScanLine(), 12);

    TBitmap indexed(3, 2, pf8bit);
    indexed.SetPalette({RGB(0, 0, 0), RGB(0, 0, 255)});
    static_cast<std::uint8_t*>(indexed.ScanLine(0))[1] = 1;
    EXPECT_EQ(At(indexed, 1, 0), Blue);

    TBitmap mono(10, 2, pf1bit);
    auto* row = static_cast<std::uint8_t*>(mono.ScanLine(1));
    EXPECT_EQ(row[0], 0xFF) << "white is 1";
    // The leftmost pixel is the highest bit. 0x7F is 0111 1111, so pixel 8 is 0 and pixel 9 is 1.
    row[1] = 0x7F; // pixel 8 black, 9 white
    EXPECT_EQ(At(mono, 8, 1), Black);
    EXPECT_EQ(At(mono, 9, 1), White);
    // Ten pixels need 2 bytes, but rows are padded to a multiple of 4.
    EXPECT_EQ(mono.BytesPerScanLine(), 4);

    EXPECT_THROW(mono.ScanLine(2), EInvalidGraphic);
    EXPECT_THROW(mono.ScanLine(-1), EInvalidGraphic);
}

TEST(TBitmapTest, MaskIsWhiteWhereThePixelHasTheColour) {
    TBitmap bitmap(3, 2);
    bitmap.Canvas()->SetPixels(0, 0, Red);
    bitmap.Canvas()->SetPixels(2, 1, Red);
    bitmap.Canvas()->SetPixels(1, 1, Blue);
    // The mask replaces the bitmap's own pixels, so the colours are gone afterwards: the blue
    // pixel and the white background both end up black.
    bitmap.Mask(Red);
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    const TColor expected[2][3] = {{White, Black, Black}, {Black, Black, White}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(At(bitmap, x, y), expected[y][x]) << x << "," << y;
}

TEST(TBitmapTest, HandlesCanBeGivenAndTakenAway) {
    // The highest bit is the left pixel: 0x80 sets the left one of row 0 and 0x40 the right one of
    // row 1.
    std::uint8_t bits[2 * 2] = {0x80, 0, 0x40, 0}; // 2 x 2 monochrome, rows of 16 bits
    TBitmap bitmap;
    // The bitmap takes over the handle, so the test doesn't delete it while the bitmap has it.
    bitmap.SetHandle(CreateBitmap(2, 2, 1, 1, bits));
    EXPECT_EQ(bitmap.PixelFormat(), pf1bit);
    EXPECT_EQ(At(bitmap, 0, 0), White);
    EXPECT_EQ(At(bitmap, 1, 0), Black);
    EXPECT_EQ(At(bitmap, 1, 1), White);

    // Ownership passes back to the caller, who now has to delete the handle.
    HBITMAP taken = bitmap.ReleaseHandle();
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(GetObjectType(taken), OBJ_BITMAP);
    EXPECT_TRUE(DeleteObject(taken)) << "no DC holds it any more";
}

TEST(TBitmapTest, LoadFromResourceNameFindsRegisteredImagesByName) {
    TBitmap glyph(2, 1, pf24bit);
    glyph.Canvas()->SetPixels(1, 0, Blue);
    TBytes png;
    glyph.SaveToStream(png, TImageFileFormat::Png);
    RegisterResource("TEST_GLYPH", RT_PNG, png);

    TBitmap loaded;
    loaded.LoadFromResourceName("test_glyph");
    EXPECT_EQ(loaded.Width(), 2);
    EXPECT_EQ(At(loaded, 1, 0), Blue);
    // The registry outlives the test, so entries are removed again to keep other tests from
    // finding them.
    UnregisterResource("TEST_GLYPH", RT_PNG);
    EXPECT_FALSE(FindResourceData("TEST_GLYPH", RT_PNG));

    // Compiled-in bytes are registered without a copy; names and types ignore case.
    static const std::uint8_t bytes[] = {1, 2, 3};
    // The data found later points at these very bytes, so they must outlive their registration;
    // static storage sees to that.
    RegisterResource("Table", "rcdata", std::span<const std::uint8_t>(bytes));
    auto found = FindResourceData("TABLE", RT_RCDATA);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data(), bytes);
    EXPECT_EQ(found->size(), 3u);
    EXPECT_FALSE(FindResourceData("TABLE", RT_BITMAP));
    EXPECT_THROW(loaded.LoadFromResourceName("table"), EInvalidGraphic) << "found, but not an image";
    UnregisterResource("table", "RCDATA");

    try {
        loaded.LoadFromResourceName("NO_SUCH_GLYPH");
        FAIL() << "expected EResNotFound";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource NO_SUCH_GLYPH not found");
    }
    EXPECT_EQ(loaded.Width(), 2) << "a failed load keeps the bitmap";
}

TEST(TBitmapTest, StoredDataIsTheBmpStreamAfterItsLength) {
    TBitmap bitmap(3, 2, pf8bit);
    bitmap.Canvas()->SetPixels(1, 1, Red);
    TCaptureFiler filer;
    bitmap.DefineProperties(&filer);
    ASSERT_TRUE(filer.Binaries.count("Data"));
    EXPECT_TRUE(filer.Binaries["Data"].HasData);
    TBytes data;
    filer.Binaries["Data"].Write(data);
    ASSERT_GT(data.size(), 6u);
    // The length is 4 bytes, lowest first, and doesn't count itself.
    const std::uint32_t length = data[0] | (data[1] << 8) | (data[2] << 16) | (data[3] << 24);
    EXPECT_EQ(length, data.size() - 4);
    EXPECT_EQ(data[4], 'B');
    EXPECT_EQ(data[5], 'M');

    TBitmap read;
    TCaptureFiler reader;
    read.DefineProperties(&reader);
    reader.Binaries["Data"].Read(data);
    EXPECT_EQ(read.PixelFormat(), pf8bit);
    EXPECT_EQ(At(read, 1, 1), Red);

    // Against an equal ancestor nothing is written; an empty bitmap writes nothing.
    TCaptureFiler inherited;
    inherited.AncestorObject = &bitmap;
    // The bitmap called read is another object than the ancestor but was loaded from its data, so
    // equality is decided by content.
    read.DefineProperties(&inherited);
    EXPECT_FALSE(inherited.Binaries["Data"].HasData);
    TBitmap empty;
    TCaptureFiler none;
    empty.DefineProperties(&none);
    EXPECT_FALSE(none.Binaries["Data"].HasData);
}

TEST(TBitmapTest, FilesAreWrittenByExtensionAndReadByContent) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("kiv_bitmap_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TBitmap bitmap(4, 3, pf24bit);
    bitmap.Canvas()->SetPixels(3, 2, Green);
    const String png = (dir / "picture.PNG").string();
    const String bmp = (dir / "picture.bmp").string();
    const String misnamed = (dir / "really_a_png.bmp").string();
    bitmap.SaveToFile(png);
    bitmap.SaveToFile(bmp);
    // A PNG under a .bmp name: it loads only if the content, not the extension, picks the reader.
    fs::copy_file(png, misnamed);

    for (const String& name : {png, bmp, misnamed}) {
        TBitmap loaded;
        loaded.LoadFromFile(name);
        EXPECT_EQ(loaded.PixelFormat(), pf24bit) << name;
        EXPECT_EQ(At(loaded, 3, 2), Green) << name;
    }
    // Since loading goes by content, it would succeed even if picture.PNG held a BMP. Checking the
    // first bytes shows that the upper-case extension really chose PNG.
    TBytes head(8);
    std::FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(head.data(), 1, 8, f), 8u);
    std::fclose(f);
    EXPECT_EQ(DetectImageFormat(head), TImageFileFormat::Png);

    TBitmap missing;
    EXPECT_THROW(missing.LoadFromFile((dir / "absent.bmp").string()), EFOpenError);
    EXPECT_THROW(bitmap.SaveToFile((dir / "no_dir" / "x.bmp").string()), EFCreateError);
    fs::remove_all(dir);
}

// ---- TPicture ---------------------------------------------------------------------------

TEST(TPictureTest, HoldsACopyOfAGraphicAndNotifiesItsChanges) {
    TPicture picture;
    int changes = 0;
    picture.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);

    TBitmap bitmap(5, 4);
    // The picture keeps its own copy, so the caller's bitmap can change or go away without
    // affecting it.
    picture.SetGraphic(&bitmap);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_NE(picture.Graphic(), &bitmap);
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(picture.Height(), 4);
    EXPECT_EQ(picture.Bitmap(), picture.Graphic());

    picture.Bitmap()->Canvas()->SetPixels(0, 0, Red);
    EXPECT_EQ(changes, 2) << "the graphic's own changes reach the picture";

    TPicture other;
    other.Assign(&picture);
    EXPECT_EQ(At(*other.Bitmap(), 0, 0), Red);
    TBitmap out;
    // A bitmap also accepts a picture as its source and takes the pixels of the graphic inside.
    out.Assign(&picture);
    EXPECT_EQ(At(out, 0, 0), Red);
    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST(TPictureTest, LoadsByContentThroughTheRegistry) {
    // Data that no registered class recognises gives null here, whereas LoadFromStream below turns
    // such data into an exception.
    EXPECT_EQ(GraphicClassForData(TBytes{'x', 'y'}), nullptr);
    TBitmap bitmap(2, 2, pf1bit);
    TBytes png, bmp;
    bitmap.SaveToStream(png, TImageFileFormat::Png);
    bitmap.SaveToStream(bmp);
    EXPECT_EQ(GraphicClassForData(png), TBitmap::StaticClass());
    EXPECT_EQ(GraphicClassForData(bmp), TBitmap::StaticClass());

    TPicture picture;
    picture.LoadFromStream(png);
    EXPECT_EQ(picture.Bitmap()->PixelFormat(), pf1bit);
    EXPECT_THROW(picture.LoadFromStream(TBytes{1, 2, 3}), EInvalidGraphic);
}

TEST(TPictureTest, StoredDataNamesTheGraphicClass) {
    TPicture picture;
    // Asking an empty picture for its Bitmap creates one, which is why it can be sized straight
    // away.
    picture.Bitmap()->SetSize(2, 2);
    picture.Bitmap()->Canvas()->SetPixels(1, 0, Blue);
    TCaptureFiler filer;
    picture.DefineProperties(&filer);
    ASSERT_TRUE(filer.Binaries["Data"].HasData);
    TBytes data;
    filer.Binaries["Data"].Write(data);
    ASSERT_GT(data.size(), 12u);
    // The layout is one length byte, the class name, then the graphic's own data: 7, the seven
    // letters at 1 to 7, and the bitmap's data from 8 on.
    EXPECT_EQ(data[0], 7);
    EXPECT_EQ(String(data.begin() + 1, data.begin() + 8), "TBitmap");
    TBytes bitmapData;
    // Reuses the filer: the bitmap's definition replaces the picture's under the same name, so
    // Write now yields the bitmap's data alone.
    picture.Bitmap()->DefineProperties(&filer);
    filer.Binaries["Data"].Write(bitmapData);
    EXPECT_EQ(TBytes(data.begin() + 8, data.end()), bitmapData);

    TPicture read;
    TCaptureFiler reader;
    read.DefineProperties(&reader);
    EXPECT_FALSE(reader.Binaries["Data"].HasData);
    reader.Binaries["Data"].Read(data);
    EXPECT_EQ(At(*read.Bitmap(), 1, 0), Blue);

    // This name is complete but belongs to no known class. The data after it announces 9
    // characters and holds only 1, so reading the name must stop at the end of the data.
    TBytes unknown{5, 'T', 'N', 'o', 'n', 'e', 0};
    EXPECT_THROW(reader.Binaries["Data"].Read(unknown), EInvalidGraphic);
    EXPECT_THROW(reader.Binaries["Data"].Read(TBytes{9, 'T'}), EInvalidGraphic);
    // A name length of 0 stands for no graphic and leaves the picture empty.
    reader.Binaries["Data"].Read(TBytes{0});
    EXPECT_EQ(read.Graphic(), nullptr);
}
