// SPDX-License-Identifier: MIT
// Map: item memory; the base item; break items; input items; control items.
// Measurement is in KivHTMLMeasure.cpp, markup in KivHTMLSerialize.cpp.
#include "html/KivHTMLItems.h"

#include "html/KivHTMLData.h"
#include "html/KivHTMLPainters.h"
#include "html/KivHTMLRender.h"

#include <algorithm>
#include <cstddef>

namespace kiv {

using namespace vcl;

VCL_CLASS_IMPL(TKivHTMLItem) {}
VCL_CLASS_IMPL(TKivHTMLBreakItem) {}
VCL_CLASS_IMPL(TKivHTMLInputItem) {}
VCL_CLASS_IMPL(TKivHTMLControlItem) {}

// ---- Item memory ----------------------------------------------------------------------------

// Under the address sanitizer items go straight back to the heap, so that stale ones are
// caught.
#if defined(__SANITIZE_ADDRESS__)
#define KIV_HTML_POOL_ITEMS 0
#else
#define KIV_HTML_POOL_ITEMS 1
#endif

#if KIV_HTML_POOL_ITEMS
namespace {

// Laid over the memory of a freed item, so the free list needs no storage of its own; a block must
// be at least as large as a pointer.
struct TFreeBlock {
    TFreeBlock* Next;
};

// Items of one size, carved from slabs so that a document's items sit side by side in
// memory and the walks over them stay in the cache.
struct TSizePool {
    // Zero marks a slot that no item size has claimed yet.
    std::size_t Size = 0;
    TFreeBlock* Free = nullptr;

    void Refill() {
        constexpr std::size_t kPerSlab = 256;
        // Rounds the size up so that each block is suitably aligned: with an alignment of 16, a
        // Size of 100 gives a stride of 112.
        const std::size_t stride =
            (Size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
        auto* slab = static_cast<unsigned char*>(::operator new(stride* kPerSlab));
        // Linked so that the slab is handed out in address order.
        for (std::size_t i = kPerSlab; i-- > 0;) {
            // Runs from the last block to the first because each one is pushed on the head of the
            // list, which leaves the lowest address on top.
            auto* block = reinterpret_cast<TFreeBlock*>(slab + i * stride);
            block->Next = Free;
            Free = block;
        }
    }
};

// One pool per item class size; the engine has four classes.
TSizePool* PoolFor(std::size_t Size) {
    // Shared by all documents and without a lock, so items must not be created or deleted on two
    // threads at once.
    static TSizePool pools[8];
    for (TSizePool& pool : pools) {
        if (pool.Size == Size) return &pool;
        // Slots are claimed from the front and never given up, so the first empty one proves that
        // the size is new. Once all eight are taken, another size gets null both in operator new
        // and in operator delete, and so uses the heap on both sides.
        if (pool.Size == 0) {
            pool.Size = Size;
            return &pool;
        }
    }
    return nullptr;
}

} // namespace
#endif

// Derived item classes inherit this, and Size is then the size of the derived class; classes of
// equal size share a pool.
void* TKivHTMLItem::operator new(std::size_t Size) {
#if KIV_HTML_POOL_ITEMS
    if (TSizePool* pool = PoolFor(Size)) {
        if (!pool->Free) pool->Refill();
        TFreeBlock* block = pool->Free;
        pool->Free = block->Next;
        return block;
    }
#endif
    return ::operator new(Size);
}

// Size must match the one given to operator new, or the block would land in the wrong pool. The
// virtual destructor ensures this for a delete through a base pointer.
void TKivHTMLItem::operator delete(void* Pointer, [[maybe_unused]] std::size_t Size) {
    if (!Pointer) return;
#if KIV_HTML_POOL_ITEMS
    if (TSizePool* pool = PoolFor(Size)) {
        auto* block = static_cast<TFreeBlock*>(Pointer);
        // Overwrites the start of the dead item. The block freed last is the first to be reused.
        block->Next = pool->Free;
        pool->Free = block;
        return;
    }
#endif
    ::operator delete(Pointer);
}

// ---- TKivHTMLItem ---------------------------------------------------------------------------

TKivHTMLItem::TKivHTMLItem(TKivHTMLData* Owner) : FOwner(Owner) {}

// LineStart may be true only for a TKivHTMLBreakItem, because AsBreakItem casts on the strength of
// this flag alone.
TKivHTMLItem::TKivHTMLItem(TKivHTMLData* Owner, bool LineStart) : FOwner(Owner), FLineStart(LineStart) {}

// Constructing the strings as copies costs less than making them empty and assigning.
TKivHTMLItem::TKivHTMLItem(TKivHTMLData* Owner, const TKivHTMLItem& Format)
    : FOwner(Owner), FLinkRef(Format.FLinkRef), FFontRef(Format.FFontRef), FontStyle(Format.FontStyle),
      FontHeight(Format.FontHeight), FontBgColor(Format.FontBgColor), FontColor(Format.FontColor),
      FFntCnt(Format.FFntCnt), FIndent(Format.FIndent), FBoolState(Format.FBoolState) {}

TKivHTMLItem::~TKivHTMLItem() = default;

String TKivHTMLItem::GetHTMLText() {
    return String();
}

void TKivHTMLItem::SetText(const String& Value) {
    FText = Value;
    // The stored width belonged to the old text, so it is marked as not measured.
    FTWidth = KivHTMLUnmeasured;
}

// Text, item type, tag and measurements stay as they are. The method is not virtual: called
// through a base pointer it copies these fields only, even for a break or input item. A new
// formatting field has to be added here and in the copying constructor.
void TKivHTMLItem::Assign(const TKivHTMLItem* Source) {
    if (!Source) return;
    FontStyle = Source->FontStyle;
    FontHeight = Source->FontHeight;
    FontBgColor = Source->FontBgColor;
    FontColor = Source->FontColor;
    FLinkRef = Source->FLinkRef;
    FFontRef = Source->FFontRef;
    FIndent = Source->FIndent;
    FFntCnt = Source->FFntCnt;
    FBoolState = Source->FBoolState;
}

// ---- TKivHTMLBreakItem ----------------------------------------------------------------------

void TKivHTMLBreakItem::Assign(const TKivHTMLItem* Source) {
    TKivHTMLItem::Assign(Source);
    if (const TKivHTMLBreakItem* brk = AsBreakItem(Source)) {
        FListLevel = brk->FListLevel;
        FListItemN = brk->FListItemN;
        // Clears only bits 0 and 1: 0x00050002 (right, descent 5) becomes 0x00050000, so the
        // alignment falls back to left and the descent is kept.
        FParams = brk->FParams & ~std::int32_t{3};
    }
}

// Copies FParams whole, alignment included, and leaves the formatting alone, in contrast to
// Assign.
void TKivHTMLBreakItem::AssignBreakProps(const TKivHTMLBreakItem* Source) {
    if (!Source) return;
    FListLevel = Source->FListLevel;
    FListItemN = Source->FListItemN;
    FParams = Source->FParams;
}

// Replaces the low half only: 2 stored over 0x00050001 gives 0x00050002, with the descent intact.
void TKivHTMLBreakItem::SetAlignment(int Value) {
    auto params = static_cast<std::uint32_t>(FParams);
    FParams =
        static_cast<std::int32_t>((params & 0xFFFF0000u) | (static_cast<std::uint32_t>(Value) & 0xFFFFu));
}

void TKivHTMLBreakItem::SetDescent(int Value) {
    auto params = static_cast<std::uint32_t>(FParams);
    // Clamped so that a large value cannot wrap: 70000 is stored as 65535. The unsigned type lets
    // a descent of 0x8000 or more reach the top bit without trouble.
    auto descent = static_cast<std::uint32_t>(std::clamp(Value, 0, 0xFFFF));
    FParams = static_cast<std::int32_t>((params & 0xFFFFu) | (descent << 16));
}

// ---- TKivHTMLInputItem ----------------------------------------------------------------------

TKivHTMLInputItem::TKivHTMLInputItem(TKivHTMLData* Owner) : TKivHTMLItem(Owner) {
    FItemType = hitInput;
}

// Defined here because the header only declares the painter class, and unique_ptr needs the full
// type to delete it.
TKivHTMLInputItem::~TKivHTMLInputItem() = default;

void TKivHTMLInputItem::Assign(const TKivHTMLItem* Source) {
    TKivHTMLItem::Assign(Source);
    if (auto* input = dynamic_cast<const TKivHTMLInputItem*>(Source)) {
        // The name has to be copied before SetInputType, which uses it to find the radio group.
        // The checked state and value are written directly, so copying fires no events and
        // unchecks no other button.
        FName = input->FName;
        FChecked = input->FChecked;
        SetInputType(input->FInputType);
        FValue = input->FValue;
    }
}

void TKivHTMLInputItem::SetInputType(TKivHTMLInputType Value) {
    // The painter test matters for a new item: its type is already itCheckBox, and without the
    // test setting that type would never create a painter.
    if (Value == FInputType && FControlPainter) return;
    FInputType = Value;
    FControlPainter = std::make_unique<TKivHTMLCheckBoxPainter>(this);
    if (FInputType == itRadioButton && !FName.empty() && FOwner) FTag = FOwner->RadioGroupOf(FName);
}

void TKivHTMLInputItem::SetChecked(bool Value) {
    // An unchanged state stops here, so handlers run only on a real change.
    if (Value == FChecked) return;
    TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr;
    // Tag 0 means no group. With three buttons of tag 2, checking one first clears all three,
    // itself included, and then sets its own state below. The others' fields are cleared directly,
    // so only the newly checked button raises an event, and its handler already sees the group
    // settled.
    if (Value && FInputType == itRadioButton && FTag > 0 && FOwner) {
        for (const TKivList::TNode* node = FOwner->FControlsArray.FirstNode(); node; node = node->Next) {
            auto* other = dynamic_cast<TKivHTMLInputItem*>(static_cast<TKivHTMLItem*>(node->Data));
            if (other && other->FTag == FTag) other->FChecked = false;
        }
    }
    FChecked = Value;
    if (render) {
        if (render->OnInputItemChecked()) render->OnInputItemChecked()(render, this);
        render->Change();
    }
}

void TKivHTMLInputItem::SetValue(const String& Value) {
    if (Value == FValue) return;
    FValue = Value;
    // The new value is stored before the handler runs, so the handler can read it from the item;
    // without a renderer the change is silent.
    if (TKivHTMLRender* render = FOwner ? FOwner->FRender : nullptr) {
        if (render->OnInputItemTextChanged()) render->OnInputItemTextChanged()(render, this);
        render->Change();
    }
}

} // namespace kiv
