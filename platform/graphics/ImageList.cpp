// SPDX-License-Identifier: MIT
// Map: TChangeLink; names; construction and settings; cells (storing, moving, reading);
// drawing; change notification; stored form.
#include "platform/graphics/ImageList.h"

#include "platform/graphics/Blit.h"
#include "platform/graphics/GdiObjects.h"
#include "platform/graphics/ImageFiles_p.h"
#include "platform/graphics/MulDiv.h"
#include "platform/graphics/Shapes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vcl {

// ---- TChangeLink ------------------------------------------------------------------------

VCL_CLASS_IMPL(TChangeLink) {}

TChangeLink::~TChangeLink() {
    BeginDestroy();
}

void TChangeLink::BeforeDestruction() {
    // The list keeps a bare pointer to the link, so the link takes itself out first;
    // UnRegisterChanges also clears FSender through SetSender.
    if (FSender) FSender->UnRegisterChanges(this);
    TObject::BeforeDestruction();
}

void TChangeLink::Change() {
    if (FOnChange) FOnChange(FSender);
}

// ---- Names ------------------------------------------------------------------------------

const TEnumInfo& DrawingStyleInfo() {
    static const TEnumInfo info{"TDrawingStyle", {"dsFocus", "dsSelected", "dsNormal", "dsTransparent"}};
    return info;
}

const TEnumInfo& ImageTypeInfo() {
    static const TEnumInfo info{"TImageType", {"itImage", "itMask"}};
    return info;
}

void RegisterGraphicsClasses() {
    RegisterClass(TImageList::StaticClass());
}

namespace {

// The colour bits must be exactly all clear or all set, because DoDraw combines the mask with the
// target bit by bit. Store also uses this value as black to blank image cells.
constexpr std::uint32_t Opaque = 0xFF000000u;      // mask: the image shows
constexpr std::uint32_t Transparent = 0xFFFFFFFFu; // mask: the background shows
constexpr std::uint8_t StreamVersion = 1;

bool IsLight(std::uint32_t pixel) {
    // The channels add up to at most 765, and 383 is just over half: grey 128 gives 384 and is
    // light, grey 127 gives 381 and is dark.
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) >= 383;
}

std::uint32_t* Row(TBitmap& strip, int y) {
    // The cast needs a 32-bit strip. Reserve creates the strips that way, and ReadData converts
    // the ones it loads before it uses them.
    return static_cast<std::uint32_t*>(strip.ScanLine(y));
}

// Disabled images: grey by luminance, then halfway to white.
std::uint32_t Greyed(std::uint32_t p) {
    std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // The weights add up to 100 and the 50 rounds. Pure red gives 7700 / 100 = 77 and ends as (77
    // + 255) / 2 = 166; black ends as 127. The top byte is kept.
    std::uint32_t grey = (r * 30 + g * 59 + b * 11 + 50) / 100;
    std::uint32_t v = (grey + 255) / 2;
    return (p & 0xFF000000u) | (v << 16) | (v << 8) | v;
}

// Mixes percent parts of the colour into the pixel, rounded: 200 with 100 at 25 percent gives
// (15000 + 2500 + 50) / 100 = 175. The channels are taken apart one by one because a COLORREF has
// red in its low byte and the pixel has blue there.
std::uint32_t Blend(std::uint32_t p, COLORREF with, int percent) {
    auto mix = [&](std::uint32_t a, std::uint32_t b) {
        return (a * (100 - percent) + b * percent + 50) / 100;
    };
    std::uint32_t r = mix((p >> 16) & 0xFF, GetRValue(with)), g = mix((p >> 8) & 0xFF, GetGValue(with)),
                  b = mix(p & 0xFF, GetBValue(with));
    return (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

} // namespace

// ---- Construction and settings ----------------------------------------------------------

VCL_CLASS_IMPL(TCustomImageList) {}

VCL_CLASS_IMPL(TImageList) {
    c.Integer("AllocBy", &TImageList::AllocBy, &TImageList::SetAllocBy).Default(4);
    c.Color("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor).Default(clNone);
    c.Color("BkColor", &TImageList::BkColor, &TImageList::SetBkColor).Default(clNone);
    c.Enum("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle, DrawingStyleInfo())
        .Default(dsNormal);
    c.Integer("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
    c.Enum("ImageType", &TImageList::ImageType, &TImageList::SetImageType, ImageTypeInfo()).Default(itImage);
    c.Boolean("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(1);
    c.Boolean("ShareImages", &TImageList::ShareImages, &TImageList::SetShareImages).Default(0);
    c.Integer("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
    c.Event("OnChange", &TImageList::OnChange, &TImageList::SetOnChange);
}

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::TCustomImageList(int AWidth, int AHeight, TComponent* AOwner) : TComponent(AOwner) {
    if (AWidth < 1 || AHeight < 1) throw EInvalidOperation(msg::SInvalidImageSize);
    FWidth = AWidth;
    FHeight = AHeight;
}

TCustomImageList::~TCustomImageList() {
    BeginDestroy();
}

void TCustomImageList::BeforeDestruction() {
    // Components told of the end unregister their links; the rest are cut loose.
    TComponent::BeforeDestruction();
    // Without this a link that outlives the list would call UnRegisterChanges on a destroyed
    // object from its own BeforeDestruction.
    for (TChangeLink* link : FClients)
        link->SetSender(nullptr);
    FClients.clear();
}

void TCustomImageList::SetSize(int AWidth, int AHeight) {
    if (AWidth < 1 || AHeight < 1) throw EInvalidOperation(msg::SInvalidImageSize);
    // Setting the same size must leave early, since a real change throws away the stored images:
    // cells cut for one size do not fit another. SetWidth and SetHeight come through here too, so
    // changing one side alone also empties the list.
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    ResetStrips();
    Change();
}

void TCustomImageList::SetWidth(int Value) {
    SetSize(Value, FHeight);
}
void TCustomImageList::SetHeight(int Value) {
    SetSize(FWidth, Value);
}

void TCustomImageList::SetBkColor(TColor Value) {
    if (Value == FBkColor) return;
    FBkColor = Value;
    Change();
}

void TCustomImageList::SetBlendColor(TColor Value) {
    if (Value == FBlendColor) return;
    FBlendColor = Value;
    Change();
}

void TCustomImageList::SetMasked(bool Value) {
    if (Value == FMasked) return;
    // The stored masks are not touched. Cells stored while this was false were given fully opaque
    // masks, so they go on drawing as solid rectangles after it is turned on.
    FMasked = Value;
    Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
    if (Value == FImageType) return;
    FImageType = Value;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
    if (Value == FDrawingStyle) return;
    FDrawingStyle = Value;
    Change();
}

void TCustomImageList::Assign(TPersistent* Source) {
    auto* list = TryAs<TCustomImageList>(Source);
    if (!list) {
        inherited::Assign(Source);
        return;
    }
    // Copying from itself would reset the very strips it is about to read.
    if (list == this) return;
    FWidth = list->FWidth;
    FHeight = list->FHeight;
    FAllocBy = list->FAllocBy;
    FBkColor = list->FBkColor;
    FBlendColor = list->FBlendColor;
    FMasked = list->FMasked;
    FImageType = list->FImageType;
    FDrawingStyle = list->FDrawingStyle;
    // Done before the copy so that an empty source leaves this list empty. The registered links,
    // the other resolutions and the OnChange handler stay those of this list.
    ResetStrips();
    if (list->FCount > 0) {
        FImages = std::make_unique<TBitmap>();
        FImages->Assign(list->FImages.get());
        FMasks = std::make_unique<TBitmap>();
        FMasks->Assign(list->FMasks.get());
        FCount = list->FCount;
        // The strips are copied at their full width, spare cells included, so the capacity has to
        // come along with them.
        FCapacity = list->FCapacity;
    }
    Change();
}

// ---- Cells ------------------------------------------------------------------------------

void TCustomImageList::ResetStrips() {
    // Drops the cells but keeps the cell size. The two strips exist or are missing together; a
    // null FImages tells Reserve to create both.
    FImages.reset();
    FMasks.reset();
    FCount = 0;
    FCapacity = 0;
}

void TCustomImageList::CheckIndex(int Index, bool AllowEnd, const char* Message) const {
    // AllowEnd admits Index == FCount, the place just past the last cell, which is valid for
    // inserting but not for reading, replacing or deleting.
    if (Index < 0 || Index > FCount || (Index == FCount && !AllowEnd)) throw EInvalidOperation(Message);
}

// Makes both strips wide enough for Cells cells side by side, without changing FCount. A strip is
// one cell high, so its width, and with it the number of cells, is bound by MaxImageSide.
void TCustomImageList::Reserve(int Cells) {
    if (Cells <= FCapacity) return;
    // Growing by at least FAllocBy saves resizing on each addition: with capacity 4, FAllocBy 4
    // and a request for 5, the result is 8.
    int capacity = std::max(Cells, FCapacity + FAllocBy);
    // When the spare cells would pass the limit, the capacity falls back to as many as fit, or to
    // the bare request. The second test then throws just when the request itself is too wide. The
    // products are 64-bit so that they cannot overflow.
    if (static_cast<std::int64_t>(capacity) * FWidth > MaxImageSide)
        capacity = std::max(Cells, MaxImageSide / FWidth);
    if (static_cast<std::int64_t>(capacity) * FWidth > MaxImageSide)
        throw EOutOfResources(msg::SOutOfResources);
    if (!FImages) {
        FImages = std::make_unique<TBitmap>(capacity * FWidth, FHeight, pf32bit);
        FMasks = std::make_unique<TBitmap>(capacity * FWidth, FHeight, pf32bit);
    } else {
        // Nothing copies the old cells here; they stay because SetSize is relied on to keep the
        // pixels already in the strip.
        FImages->SetSize(capacity * FWidth, FHeight);
        FMasks->SetSize(capacity * FWidth, FHeight);
    }
    FCapacity = capacity;
}

// Moves Count cells starting at From to start at To, in both strips.
static void MoveCells(TBitmap& strip, int width, int height, int from, int to, int count) {
    // Works on the one strip it is given, so callers call it twice, with the same numbers, to keep
    // images and masks in step. A count of zero, as when the last cell is deleted, does nothing.
    if (count <= 0 || from == to) return;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = Row(strip, y);
        // The ranges overlap when neighbouring cells shift by one, which memmove allows and memcpy
        // does not. The 4 is the bytes per pixel.
        std::memmove(row + static_cast<std::ptrdiff_t>(to) * width,
                     row + static_cast<std::ptrdiff_t>(from) * width,
                     static_cast<std::size_t>(count) * static_cast<std::size_t>(width) * 4);
    }
}

int TCustomImageList::Store(int Index, TBitmap* Image, TBitmap* Mask, bool ByColor, TColor MaskColor,
                            bool Replacing) {
    // The one failure reported by value. Add and AddMasked pass the -1 on, the insert methods
    // ignore it, and the replace methods turn it into an exception. Nothing has been changed at
    // this point.
    if (!Image || Image->Empty()) return -1;
    // A wide image is cut into several cells: 50 pixels at a width of 16 make 3 cells, and the
    // last 2 columns are dropped. An image narrower than a cell still makes one. Replacing uses
    // the first cell's width of the image alone.
    const int cells = Replacing ? 1 : std::max(1, Image->Width() / FWidth);
    if (!Replacing) {
        Reserve(FCount + cells);
        // Opens a gap at Index. The number of cells to shift comes from the old FCount, so FCount
        // may grow only after both moves.
        MoveCells(*FImages, FWidth, FHeight, Index, Index + cells, FCount - Index);
        MoveCells(*FMasks, FWidth, FHeight, Index, Index + cells, FCount - Index);
        FCount += cells;
    }
    // clDefault takes the transparent colour of the image itself. The key is a COLORREF, which is
    // why pixels go through PixelToRGB before the comparison below.
    const std::uint32_t key =
        ByColor ? ColorToRGB(MaskColor == clDefault ? Image->TransparentColor() : MaskColor) : 0;
    // clNone as the mask colour means no transparent colour.
    const bool useMask = FMasked && (ByColor ? MaskColor != clNone : Mask && !Mask->Empty());
    const int rows = std::min(FHeight, Image->Height());
    HDC images = FImages->Canvas()->Handle();
    HDC masks = FMasks->Canvas()->Handle();
    HDC source = Image->Canvas()->Handle();
    for (int i = 0; i < cells; ++i) {
        const int cellX = (Index + i) * FWidth;
        const int srcX = i * FWidth;
        // May be less than a cell: a 10 pixel wide image in a 16 pixel cell copies 10 columns, and
        // the other 6 keep the blank fill.
        const int cols = std::clamp(Image->Width() - srcX, 0, FWidth);
        // What the image does not cover stays transparent.
        for (int y = 0; y < FHeight; ++y) {
            std::fill_n(Row(*FImages, y) + cellX, FWidth, Opaque);
            std::fill_n(Row(*FMasks, y) + cellX, FWidth, Transparent);
        }
        BitBlt(images, cellX, 0, cols, rows, source, srcX, 0, SRCCOPY);
        if (useMask && !ByColor) {
            BitBlt(masks, cellX, 0, std::min(cols, Mask->Width() - srcX), std::min(rows, Mask->Height()),
                   Mask->Canvas()->Handle(), srcX, 0, SRCCOPY);
        }
        for (int y = 0; y < rows; ++y) {
            const std::uint32_t* image = Row(*FImages, y) + cellX;
            std::uint32_t* mask = Row(*FMasks, y) + cellX;
            for (int x = 0; x < cols; ++x) {
                if (!useMask) {
                    mask[x] = Opaque;
                } else if (ByColor) {
                    mask[x] = PixelToRGB(image[x]) == key ? Transparent : Opaque;
                } else {
                    // Reduces a mask of arbitrary colours to exact black or white: light pixels
                    // let the background through, dark ones show the image.
                    mask[x] = IsLight(mask[x]) ? Transparent : Opaque;
                }
            }
        }
    }
    return Index;
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
    // FCount is passed as the index before Store raises it, so the result is the first of the new
    // cells. Change is sent once however many cells the image made.
    int index = Store(FCount, Image, Mask, false, clNone, false);
    if (index >= 0) Change();
    return index;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    int index = Store(FCount, Image, nullptr, true, MaskColor, false);
    if (index >= 0) Change();
    return index;
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
    // The end is allowed, so inserting at FCount appends. An empty image leaves the list as it is
    // and sends no change.
    CheckIndex(Index, true, msg::SImageIndexError);
    if (Store(Index, Image, Mask, false, clNone, false) >= 0) Change();
}

void TCustomImageList::InsertMasked(int Index, TBitmap* Image, TColor MaskColor) {
    CheckIndex(Index, true, msg::SImageIndexError);
    if (Store(Index, Image, nullptr, true, MaskColor, false) >= 0) Change();
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
    CheckIndex(Index, false, msg::SReplaceImage);
    // Replacing has to put something in the cell, so an empty image is an error here, unlike on
    // insertion.
    if (Store(Index, Image, Mask, false, clNone, true) < 0) throw EInvalidOperation(msg::SReplaceImage);
    Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor) {
    CheckIndex(Index, false, msg::SReplaceImage);
    if (Store(Index, NewImage, nullptr, true, MaskColor, true) < 0)
        throw EInvalidOperation(msg::SReplaceImage);
    Change();
}

void TCustomImageList::Delete(int Index) {
    // An index of -1 stands for the whole list, so it has to be handled before CheckIndex, which
    // would reject it.
    if (Index == -1) {
        Clear();
        return;
    }
    CheckIndex(Index, false, msg::SImageIndexError);
    MoveCells(*FImages, FWidth, FHeight, Index + 1, Index, FCount - Index - 1);
    MoveCells(*FMasks, FWidth, FHeight, Index + 1, Index, FCount - Index - 1);
    // The strips keep their width; the freed cell becomes spare capacity and still holds old
    // pixels, which Store blanks before using it again.
    --FCount;
    Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex) {
    CheckIndex(CurIndex, false, msg::SImageIndexError);
    CheckIndex(NewIndex, false, msg::SImageIndexError);
    if (CurIndex == NewIndex) return;
    // The moving cell waits in a spare cell past the end.
    Reserve(FCount + 1);
    MoveCells(*FImages, FWidth, FHeight, CurIndex, FCount, 1);
    MoveCells(*FMasks, FWidth, FHeight, CurIndex, FCount, 1);
    // The cells between close up towards the old place. Moving 0 to 2 in A B C D: A is set aside,
    // B and C shift left to give B C C D, then A goes to 2, giving B C A D.
    if (CurIndex < NewIndex) {
        MoveCells(*FImages, FWidth, FHeight, CurIndex + 1, CurIndex, NewIndex - CurIndex);
        MoveCells(*FMasks, FWidth, FHeight, CurIndex + 1, CurIndex, NewIndex - CurIndex);
    } else {
        // The other way round, the cells between shift right. Moving 3 to 1 in A B C D gives A B B
        // C, and D then lands at 1: A D B C.
        MoveCells(*FImages, FWidth, FHeight, NewIndex, NewIndex + 1, CurIndex - NewIndex);
        MoveCells(*FMasks, FWidth, FHeight, NewIndex, NewIndex + 1, CurIndex - NewIndex);
    }
    MoveCells(*FImages, FWidth, FHeight, FCount, NewIndex, 1);
    MoveCells(*FMasks, FWidth, FHeight, FCount, NewIndex, 1);
    Change();
}

void TCustomImageList::Clear() {
    // After the last cell is deleted one by one the strips still exist with a count of zero; they
    // are freed here as well.
    if (FCount == 0 && !FImages) return;
    ResetStrips();
    Change();
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
    if (!Image || Index < 0 || Index >= FCount) return false;
    // The cell is copied as stored, without applying the mask, so masked-out areas keep their
    // stored colours. Assigning it replaces whatever the target bitmap held.
    TBitmap cell(FWidth, FHeight, pf32bit);
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(cell.ScanLine(y), Row(*FImages, y) + static_cast<std::ptrdiff_t>(Index) * FWidth,
                    static_cast<std::size_t>(FWidth) * 4);
    Image->Assign(&cell);
    return true;
}

bool TCustomImageList::GetMask(int Index, TBitmap* Mask) {
    if (!Mask || Index < 0 || Index >= FCount) return false;
    TBitmap cell(FWidth, FHeight, pf32bit);
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(cell.ScanLine(y), Row(*FMasks, y) + static_cast<std::ptrdiff_t>(Index) * FWidth,
                    static_cast<std::size_t>(FWidth) * 4);
    // The stored mask is pure black and white, so nothing is lost in one bit per pixel; black
    // marks the image and white the background.
    cell.SetPixelFormat(pf1bit);
    Mask->Assign(&cell);
    return true;
}

// ---- Drawing ----------------------------------------------------------------------------

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
    // Drawing with a bad index quietly does nothing, where the editing methods throw. DoDraw
    // relies on this test, since both strips exist once there is a valid index.
    if (!Canvas || Index < 0 || Index >= FCount) return;
    DoDraw(Index, Canvas, X, Y, ADrawingStyle, AImageType, Enabled);
}

// ---- Other sizes ---------------------------------------------------------------------------

void TCustomImageList::AddResolution(TCustomImageList* List) {
    // Null, the list itself and one already added are ignored, so the vector holds no repeats and
    // no change is sent for them.
    if (!List || List == this ||
        std::find(FResolutions.begin(), FResolutions.end(), List) != FResolutions.end())
        return;
    FResolutions.push_back(List);
    // The pointers are not owned. The notification lets Notification drop a list that is destroyed
    // first.
    List->FreeNotification(this);
    Change();
}

void TCustomImageList::RemoveResolution(TCustomImageList* List) {
    const auto it = std::find(FResolutions.begin(), FResolutions.end(), List);
    if (it == FResolutions.end()) return;
    FResolutions.erase(it);
    List->RemoveFreeNotification(this);
    Change();
}

void TCustomImageList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) std::erase(FResolutions, AComponent);
}

// Picks the narrowest list at least AWidth wide, or the widest one when none is. With widths 16,
// 24 and 32, a request for 20 gets 24 and one for 40 gets 32. Shrinking is thus preferred to
// enlarging. On equal widths the earlier wins, this list first.
TCustomImageList* TCustomImageList::BestFor(int AWidth) {
    TCustomImageList* best = this;
    for (TCustomImageList* list : FResolutions) {
        const bool bestFits = best->FWidth >= AWidth, fits = list->FWidth >= AWidth;
        if (fits ? !bestFits || list->FWidth < best->FWidth : !bestFits && list->FWidth > best->FWidth)
            best = list;
    }
    return best;
}

namespace {

// Premultiplied channels of a cell, alpha from the mask.
struct TPremultiplied {
    // Zero in all four channels is a transparent pixel. Because colour is already multiplied by
    // alpha, such a pixel adds nothing to a sum, so hidden colours do not bleed into the edges:
    // half opaque red and half transparent give A = 0.5, R = 0.5.
    float A = 0, R = 0, G = 0, B = 0;
    TPremultiplied& Add(const TPremultiplied& p, float weight) {
        A += p.A * weight;
        R += p.R * weight;
        G += p.G * weight;
        B += p.B * weight;
        return *this;
    }
};

// One axis of a resampling: the source pixels that make target pixel i, with weights.
struct TTap {
    // Weights[k] belongs to source pixel From + k. The weights of a tap add up to 1, apart from
    // rounding.
    int From = 0;
    std::vector<float> Weights;
};

std::vector<TTap> Taps(int source, int target) {
    std::vector<TTap> taps(static_cast<std::size_t>(target));
    const float scale = static_cast<float>(source) / static_cast<float>(target);
    for (int i = 0; i < target; ++i) {
        TTap& tap = taps[static_cast<std::size_t>(i)];
        if (scale >= 1) {
            // Shrinking: the share of each source pixel in the target pixel's span.
            const float from = i * scale, to = from + scale;
            tap.From = static_cast<int>(from);
            for (int s = tap.From; s < source && s < to; ++s)
                tap.Weights.push_back((std::min<float>(to, s + 1) - std::max<float>(from, s)) / scale);
        } else {
            // Growing: between the two nearest source pixel centres.
            const float at = std::clamp((i + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(source - 1));
            tap.From = static_cast<int>(at);
            const float t = at - tap.From;
            tap.Weights = {1 - t};
            // At the last source pixel there is no right neighbour; leaving the weight out keeps
            // DrawSized from reading past the cell.
            if (tap.From + 1 < source) tap.Weights.push_back(t);
        }
    }
    return taps;
}

} // namespace

void TCustomImageList::DrawSized(TCanvas* Canvas, int X, int Y, int Index, int AWidth, bool Enabled) {
    TCustomImageList* list = BestFor(AWidth);
    // A list of exactly this width is drawn unscaled, and so is a request that is not positive,
    // which would give no target to compute.
    if (list->FWidth == AWidth || AWidth <= 0 || list->FWidth <= 0) {
        list->Draw(Canvas, X, Y, Index, Enabled);
        return;
    }
    // Index is used in the chosen list, so the same index has to mean the same picture in the
    // lists added as resolutions.
    if (!Canvas || Index < 0 || Index >= list->FCount) return;
    const int sw = list->FWidth, sh = list->FHeight;
    // The height follows the shape of the cell, rounded: 16 by 12 drawn 20 wide becomes 15 high.
    // Very flat cells still get one row.
    const int tw = AWidth, th = std::max(1, MulDiv(sh, AWidth, sw));
    std::vector<TPremultiplied> source(static_cast<std::size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y) {
        const std::uint32_t* image = Row(*list->FImages, y) + Index * sw;
        const std::uint32_t* mask = Row(*list->FMasks, y) + Index * sw;
        for (int x = 0; x < sw; ++x) {
            // The top byte of a mask pixel is ignored, as it says nothing about the colour. Pixels
            // that are not opaque keep the zeros the vector was built with.
            const bool opaque = !list->FMasked || (mask[x] & 0xFFFFFFu) == 0;
            if (!opaque) continue;
            const std::uint32_t p = Enabled ? image[x] : Greyed(image[x]);
            source[static_cast<std::size_t>(y) * sw + x] = TPremultiplied{
                1, ((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f};
        }
    }
    // The two axes are independent: the weight of a source pixel is its weight down times its
    // weight across, so one table per axis is enough for the whole picture.
    const std::vector<TTap> across = Taps(sw, tw), down = Taps(sh, th);
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(tw, th);
    // Rounds to the nearest value and clamps, because the float weights may add up to slightly
    // more than 1: 0.5 gives 128.
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
    };
    for (int ty = 0; ty < th; ++ty) {
        auto* out = static_cast<std::uint32_t*>(target.ScanLine(ty));
        const TTap& v = down[static_cast<std::size_t>(ty)];
        for (int tx = 0; tx < tw; ++tx) {
            const TTap& h = across[static_cast<std::size_t>(tx)];
            TPremultiplied sum;
            for (std::size_t j = 0; j < v.Weights.size(); ++j)
                for (std::size_t i = 0; i < h.Weights.size(); ++i)
                    sum.Add(source[static_cast<std::size_t>(v.From + static_cast<int>(j)) * sw + h.From +
                                   static_cast<int>(i)],
                            v.Weights[j] * h.Weights[i]);
            // The sums are still multiplied by alpha, the form that AC_SRC_ALPHA expects, so they
            // must not be divided by it here.
            out[tx] = byte(sum.A) << 24 | byte(sum.R) << 16 | byte(sum.G) << 8 | byte(sum.B);
        }
    }
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(Canvas->Handle(), X, Y, tw, th, target.Canvas()->Handle(), 0, 0, tw, th, blend);
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, TDrawingStyle Style, TImageType Type,
                              bool Enabled) {
    const int cellX = Index * FWidth;
    HDC dst = Canvas->Handle();
    HDC masks = FMasks->Canvas()->Handle();
    // The mask is copied in black and white; the style, the blend colour and Enabled have no
    // effect on it.
    if (Type == itMask) {
        BitBlt(dst, X, Y, FWidth, FHeight, masks, cellX, 0, SRCCOPY);
        return;
    }

    HDC images = FImages->Canvas()->Handle();
    int srcX = cellX;
    TBitmap work;
    const bool blend = Style == dsFocus || Style == dsSelected;
    if (!Enabled || blend) {
        // The stored cell must stay unchanged, so the altered pixels go to a bitmap of one cell.
        // That is why srcX becomes 0 below, while the mask is still read at cellX.
        work.SetPixelFormat(pf32bit);
        work.SetSize(FWidth, FHeight);
        COLORREF with = ColorToRGB(FBlendColor == clNone ? clHighlight : FBlendColor);
        for (int y = 0; y < FHeight; ++y) {
            const std::uint32_t* in = Row(*FImages, y) + cellX;
            std::uint32_t* out = static_cast<std::uint32_t*>(work.ScanLine(y));
            for (int x = 0; x < FWidth; ++x) {
                std::uint32_t p = in[x];
                // Tinting comes before greying, so a selected image that is disabled ends up
                // wholly grey instead of showing the highlight colour.
                if (blend) p = Blend(p, with, Style == dsFocus ? 25 : 50);
                if (!Enabled) p = Greyed(p);
                out[x] = p;
            }
        }
        images = work.Canvas()->Handle();
        srcX = 0;
    }

    if (!FMasked) {
        BitBlt(dst, X, Y, FWidth, FHeight, images, srcX, 0, SRCCOPY);
        return;
    }
    // The fill has to come before the three blits, which keep what is already on the target
    // wherever the mask is white.
    if (Style == dsNormal && FBkColor != clNone) {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(FBkColor));
        TRect cell = Bounds(X, Y, FWidth, FHeight);
        FillRect(dst, &cell, brush);
        DeleteObject(brush);
    }
    // D ^ S, then AND the mask (white keeps, black clears), then ^ S again: the image
    // where the mask is black, the background elsewhere, whatever the image holds there.
    BitBlt(dst, X, Y, FWidth, FHeight, images, srcX, 0, SRCINVERT);
    // In numbers, with a target of 0x0F and an image of 0x3C: the first step gives 0x33. A black
    // mask makes it 0 and the last step 0x3C, the image; a white mask keeps 0x33 and the last step
    // gives 0x0F back. The first and last blits must therefore use identical pixels.
    BitBlt(dst, X, Y, FWidth, FHeight, masks, cellX, 0, SRCAND);
    BitBlt(dst, X, Y, FWidth, FHeight, images, srcX, 0, SRCINVERT);
}

// ---- Change notification ----------------------------------------------------------------

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
    if (!Value) return;
    Value->SetSender(this);
    // Registering the same link twice keeps one entry, so it is told of a change once.
    if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
    auto it = std::find(FClients.begin(), FClients.end(), Value);
    // A link that is not registered here keeps its sender, which may be another list.
    if (it == FClients.end()) return;
    FClients.erase(it);
    Value->SetSender(nullptr);
}

void TCustomImageList::EndUpdate() {
    // Updates nest, and a call too many is ignored instead of making the count negative. Several
    // changes made in between are reported as one, when the outermost update ends.
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount == 0 && FChangedWhileUpdating) {
        // Cleared before the call so that a handler that starts an update of its own begins
        // without a pending change.
        FChangedWhileUpdating = false;
        Change();
    }
}

void TCustomImageList::Change() {
    if (FUpdateCount > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    // A link may unregister (or be freed) while another is told.
    std::vector<TChangeLink*> clients = FClients;
    for (TChangeLink* link : clients)
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
    if (FOnChange) FOnChange(this);
}

// ---- Stored form ------------------------------------------------------------------------

void TCustomImageList::DefineProperties(TFiler* Filer) {
    inherited::DefineProperties(Filer);
    // The last argument says whether there is anything to store, so an empty list writes no
    // property.
    Filer->DefineBinaryProperty(
        "Bitmap", [this](const TBytes& data) { ReadData(data); }, [this](TBytes& data) { WriteData(data); },
        FCount > 0);
}

void TCustomImageList::WriteData(TBytes& Data) const {
    using namespace imagefiles;
    static constexpr std::uint8_t header[4] = {'K', 'I', 'L', StreamVersion};
    // The layout is three letters and a version byte, then width, height and count as 32-bit
    // little-endian numbers, 16 bytes in all. Two PNG strips follow, images first, each after its
    // length. ReadData depends on this order; an empty list ends with the header.
    Data.assign(std::begin(header), std::end(header));
    PutU32(Data, static_cast<std::uint32_t>(FWidth));
    PutU32(Data, static_cast<std::uint32_t>(FHeight));
    PutU32(Data, static_cast<std::uint32_t>(FCount));
    if (FCount == 0) return;
    // Spare cells past FCount are left out: the strips are copied at the exact width, which
    // ReadData compares with the header.
    const int width = FCount * FWidth;
    TBitmap images(width, FHeight, pf32bit);
    TBitmap masks(width, FHeight, pf32bit);
    for (int y = 0; y < FHeight; ++y) {
        std::memcpy(images.ScanLine(y), Row(*FImages, y), static_cast<std::size_t>(width) * 4);
        std::memcpy(masks.ScanLine(y), Row(*FMasks, y), static_cast<std::size_t>(width) * 4);
    }
    // Masks have two colours, so one bit per pixel stores them without loss.
    masks.SetPixelFormat(pf1bit);
    for (TBitmap* strip : {&images, &masks}) {
        TBytes png;
        strip->SaveToStream(png, TImageFileFormat::Png);
        PutU32(Data, static_cast<std::uint32_t>(png.size()));
        PutBytes(Data, png);
    }
}

void TCustomImageList::ReadData(const TBytes& Data) {
    // Ends the read by throwing, so the code after a failed check does not run. The old images are
    // dropped and listeners told first, leaving an empty list with its former cell size.
    auto fail = [this](const String& why) {
        ResetStrips();
        Change();
        throw EReadError(String(msg::SImageReadFail) + ": " + why);
    };
    imagefiles::TByteReader r(Data);
    std::span<const std::uint8_t> magic;
    std::uint8_t version = 0;
    std::uint32_t width = 0, height = 0, count = 0;
    if (!r.Bytes(3, magic) || std::memcmp(magic.data(), "KIL", 3) != 0) fail("not image list data");
    if (!r.U8(version) || version != StreamVersion) fail(Format("unknown version %d", {version}));
    if (!r.U32(width) || !r.U32(height) || !r.U32(count)) fail("the header is truncated");
    // These bounds also protect the code below: once width * count is known to be within
    // MaxImageSide, the same product can be taken in 32 bits and cast to int.
    if (width < 1 || height < 1 || width > static_cast<std::uint32_t>(MaxImageSide) ||
        height > static_cast<std::uint32_t>(MaxImageSide) ||
        static_cast<std::uint64_t>(width) * count > static_cast<std::uint64_t>(MaxImageSide))
        fail(Format("invalid size %ux%u for %u images", {width, height, count}));

    std::unique_ptr<TBitmap> strips[2];
    if (count > 0) {
        for (auto& strip : strips) {
            std::uint32_t length = 0;
            std::span<const std::uint8_t> png;
            // Bytes compares the length with what remains, so a false length fails here before a
            // buffer of that size is made.
            if (!r.U32(length) || !r.Bytes(length, png)) fail("the image data is truncated");
            strip = std::make_unique<TBitmap>();
            try {
                strip->LoadFromStream(TBytes(png.begin(), png.end()));
            } catch (const EInvalidGraphic& e) {
                // Graphic errors are turned into the read error that the other failures give, with
                // their text kept.
                fail(e.Message());
            }
            if (strip->Width() != static_cast<int>(width * count) ||
                strip->Height() != static_cast<int>(height))
                fail("the image strip does not match the header");
            // Row and the drawing code work on 32-bit pixels, while a loaded strip may have
            // another depth, such as the one-bit masks.
            strip->SetPixelFormat(pf32bit);
        }
        // Masks are two-coloured whatever the file's table says.
        for (std::uint32_t y = 0; y < height; ++y) {
            std::uint32_t* row = Row(*strips[1], static_cast<int>(y));
            for (std::uint32_t x = 0; x < width * count; ++x)
                row[x] = IsLight(row[x]) ? Transparent : Opaque;
        }
    }
    // The list's own cells are replaced only now, when both strips have been loaded and checked.
    ResetStrips();
    FWidth = static_cast<int>(width);
    FHeight = static_cast<int>(height);
    if (count > 0) {
        FImages = std::move(strips[0]);
        FMasks = std::move(strips[1]);
        FCount = static_cast<int>(count);
        // The loaded strips have no spare cells, so the next addition makes Reserve widen them.
        FCapacity = FCount;
    }
    Change();
}

} // namespace vcl
