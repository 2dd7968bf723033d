// SPDX-License-Identifier: MIT
// Map: lifetime and the measurement context; documents; events; image retrieval.
#include "html/KivHTMLRender.h"

#include "html/KivHTMLHook.h"
#include "html/KivHTMLMeasure_p.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObjects.h"

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivHTMLRender) {}

// ---- Lifetime -------------------------------------------------------------------------------

TKivHTMLRender::TKivHTMLRender()
    : FHook(new TKivHookComponent(nullptr)), FIntData(std::make_unique<TKivHTMLData>(this)),
      FCanvas(std::make_unique<TCanvas>()), FBitmap(std::make_unique<TBitmap>()),
      FFonts(std::make_unique<TKivHTMLFontCache>()) {
    // The hook calls HookMessage through this binding, and the destructor resets the hook first to
    // end it.
    FHook->SetOnBeforeProcess(Bind<&TKivHTMLRender::HookMessage>(this));
    FData = FIntData.get();
    CreateMeasureContext(nullptr);
}

TKivHTMLRender::~TKivHTMLRender() {
    // The hook goes first, so that it cannot call HookMessage while the documents and the canvas
    // are being taken apart.
    FHook.reset();
    // Items go before the measurement context their controls and fonts were made with.
    FIntData->ClearArray();
    FreeMeasureContext();
}

TControl* TKivHTMLRender::Control() const {
    return FHook->Control();
}

void TKivHTMLRender::SetControl(TControl* Value) {
    // The hook is switched off while its control changes, and with null it stays off.
    FHook->SetActive(false);
    FHook->SetControl(Value);
    if (Value) FHook->SetActive(true);
}

// Null gives a memory context compatible with the screen, which keeps its default bitmap; the
// constructor starts this way. A given device adds a 1 x 1 bitmap, and FSaveObj remembers the one
// it displaced.
void TKivHTMLRender::CreateMeasureContext(HDC Compatible) {
    FMeasureDC = CreateCompatibleDC(Compatible);
    if (Compatible) {
        FMeasureBitmap = CreateCompatibleBitmap(Compatible, 1, 1);
        FSaveObj = FMeasureBitmap ? SelectObject(FMeasureDC, static_cast<HGDIOBJ>(FMeasureBitmap)) : nullptr;
    }
    FCanvas->SetHandle(FMeasureDC);
}

void TKivHTMLRender::FreeMeasureContext() {
    // The canvas lets go of the context before it is deleted, and the displaced bitmap is selected
    // back because GDI does not delete a bitmap that is still selected.
    FCanvas->SetHandle(nullptr);
    if (FMeasureDC) {
        if (FSaveObj) SelectObject(FMeasureDC, FSaveObj);
        DeleteDC(FMeasureDC);
    }
    if (FMeasureBitmap) DeleteObject(FMeasureBitmap);
    FMeasureDC = nullptr;
    FMeasureBitmap = nullptr;
    FSaveObj = nullptr;
}

void TKivHTMLRender::SetDC(HDC DC) {
    if (!DC) return;
    FreeMeasureContext();
    CreateMeasureContext(DC);
}

// ---- Documents ------------------------------------------------------------------------------

TKivHTMLData* TKivHTMLRender::CreateData() {
    return new TKivHTMLData(this);
}

void TKivHTMLRender::DestroyData(TKivHTMLData* AData) {
    if (!AData) return;
    // This covers the render's own document too: destroying it while it is current leaves FData
    // null, and SetData(nullptr) then makes that same, emptied document current again.
    if (AData == FData) FData = nullptr;
    if (AData == FIntData.get()) {
        // The render's own document lives as long as the render; it is only emptied.
        AData->ClearArray();
        return;
    }
    delete AData;
}

void TKivHTMLRender::SetData(TKivHTMLData* NewData) {
    FData = NewData ? NewData : FIntData.get();
    // The back pointer follows, so a document created by another render refers to this one from
    // now on.
    FData->FRender = this;
}

// ---- Events ---------------------------------------------------------------------------------

void TKivHTMLRender::Change() {
    if (FOnChange) FOnChange(this);
}

void TKivHTMLRender::DoTagFound(String& Tag, TKivHTMLItem*& Item, TStringList*& Params, bool aClosing,
                                bool aSupported) {
    if (FOnTagFound) FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
}

// ---- Images ---------------------------------------------------------------------------------

void TKivHTMLRender::DoImageNeeded(const String& Src, TBitmap*& Bitmap) {
    Bitmap = nullptr;
    if (!FOnImageNeeded) return;
    try {
        FOnImageNeeded(this, Src, Bitmap);
    } catch (const std::exception&) {
        // The handler may have set the pointer before it threw, so it is cleared again.
        Bitmap = nullptr;
    }
}

// The bitmap event has precedence. The picture event is asked only when the first is unassigned,
// threw or gave no bitmap.
void TKivHTMLRender::DoImageNeededEx(const String& Src, TPicture* Picture) {
    if (FOnImageNeeded) {
        TBitmap* bitmap = nullptr;
        DoImageNeeded(Src, bitmap);
        if (bitmap) {
            Picture->Bitmap()->Assign(bitmap);
            return;
        }
    }
    if (!FOnImageNeededEx) return;
    try {
        FOnImageNeededEx(this, Src, Picture);
    } catch (const std::exception&) {
        // The image stays empty.
    }
}

} // namespace kiv
