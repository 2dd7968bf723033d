// SPDX-License-Identifier: MIT
// Writing and reading a stored description of 10,000 components (a few properties
// each, a sub-object, references between them) plus a collection on the root, and
// of 1,000 components to show how the cost grows. Reports bytes per second of the
// text form for each direction.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <benchmark/benchmark.h>

using namespace vcl;

namespace {

enum TBenchStyle { bsBold, bsItalic, bsUnderline };
using TBenchStyles = TSet<TBenchStyle>;
const TEnumInfo& BenchStyleInfo() {
    // The names stand in the order of the enumerators, so a name's position is its ordinal; a new
    // style has to be added at the same place in both.
    static const TEnumInfo info{"TBenchStyle", {"bsBold", "bsItalic", "bsUnderline"}};
    return info;
}

class TBenchFont : public TPersistent {
    VCL_CLASS(TBenchFont, TPersistent)
public:
    const String& Name() const { return FName; }
    void SetName(const String& v) { FName = v; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TBenchStyles Style() const { return FStyle; }
    void SetStyle(TBenchStyles v) { FStyle = v; }

private:
    String FName;
    int FSize = 8;
    TBenchStyles FStyle;
};
VCL_CLASS_IMPL(TBenchFont) {
    c.Str("Name", &TBenchFont::Name, &TBenchFont::SetName);
    // The declared default has to equal the initial FSize: VCL streaming leaves out a value equal
    // to its default, and the reader then keeps what the constructor set.
    c.Integer("Size", &TBenchFont::Size, &TBenchFont::SetSize).Default(8);
    c.Set("Style", &TBenchFont::Style, &TBenchFont::SetStyle, BenchStyleInfo()).Default(TBenchStyles{});
}

class TBenchItem : public TComponent {
    VCL_CLASS(TBenchItem, TComponent)
public:
    using TComponent::TComponent;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    int Left() const { return FLeft; }
    void SetLeft(int v) { FLeft = v; }
    int Top() const { return FTop; }
    void SetTop(int v) { FTop = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TBenchFont* Font() const { return FFont.get(); }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* v) { FLink = v; }

private:
    String FCaption;
    int FLeft = 0;
    int FTop = 0;
    bool FVisible = true;
    // Created with the item and owned by it, so Font() has an object to return from the start, for
    // the writer and the reader alike.
    std::unique_ptr<TBenchFont> FFont = std::make_unique<TBenchFont>();
    // A plain reference that owns nothing; MakeModule points it at another component of the same
    // root.
    TComponent* FLink = nullptr;
};
VCL_CLASS_IMPL(TBenchItem) {
    c.Str("Caption", &TBenchItem::Caption, &TBenchItem::SetCaption);
    // NoDefault has the position written even when it is 0, as Left is for items 0, 640 and so on.
    c.Integer("Left", &TBenchItem::Left, &TBenchItem::SetLeft).NoDefault();
    c.Integer("Top", &TBenchItem::Top, &TBenchItem::SetTop).NoDefault();
    c.Boolean("Visible", &TBenchItem::Visible, &TBenchItem::SetVisible).Default(true);
    // There is no setter: the properties of the font are read into the object the item already
    // has.
    c.Object("Font", &TBenchItem::Font, nullptr);
    c.Component("Link", &TBenchItem::Link, &TBenchItem::SetLink);
}

class TBenchSection : public TCollectionItem {
    VCL_CLASS(TBenchSection, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v) { FCaption = v; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v) { FImageIndex = v; }

private:
    String FCaption;
    int FImageIndex = -1;
};
VCL_CLASS_IMPL(TBenchSection) {
    c.Str("Caption", &TBenchSection::Caption, &TBenchSection::SetCaption);
    // -1 matches the initial FImageIndex, so an index of 0 differs from the default and is stored.
    c.Integer("ImageIndex", &TBenchSection::ImageIndex, &TBenchSection::SetImageIndex).Default(-1);
}

class TBenchRoot : public TComponent {
    VCL_CLASS(TBenchRoot, TComponent)
public:
    using TComponent::TComponent;
    TCollection* Sections() const { return FSections.get(); }

private:
    // The item class given here is what Add() creates, and the cast in MakeModule relies on it.
    std::unique_ptr<TOwnedCollection> FSections =
        std::make_unique<TOwnedCollection>(this, TBenchSection::StaticClass());
};
VCL_CLASS_IMPL(TBenchRoot) {
    c.Collection("Sections", &TBenchRoot::Sections, nullptr);
}

// Fixed whatever the component count, so the sections weigh more in the 1,000 component runs than
// in the 10,000 ones.
constexpr int kSections = 200;

// Builds the same module for the same arguments. Without names there are no links either, as a
// reference is stored by the name of its target.
TOwnedPtr<TBenchRoot> MakeModule(int components, bool named = true) {
    // The reader finds classes by the name in the text, so both are registered before a read.
    // Sections need no entry here because their collection creates them.
    RegisterClass(TBenchRoot::StaticClass());
    RegisterClass(TBenchItem::StaticClass());
    TOwnedPtr<TBenchRoot> root(new TBenchRoot(nullptr));
    root->SetName("BenchModule");
    for (int i = 0; i < kSections; ++i) {
        auto* s = static_cast<TBenchSection*>(root->Sections()->Add());
        s->SetCaption("Section " + IntToStr(i));
        // Every third section keeps the default of -1; section 16 gets 0 and section 17 gets 1.
        if (i % 3) s->SetImageIndex(i % 16);
    }
    TBenchItem* previous = nullptr;
    for (int i = 0; i < components; ++i) {
        // The root owns the item from here on, which is why the raw pointer is not deleted.
        auto* item = new TBenchItem(root.get());
        if (named) item->SetName("Item" + IntToStr(i));
        item->SetCaption("Caption of item " + IntToStr(i) + (i % 10 == 0 ? " \xE2\x80\x93 long" : ""));
        item->SetLeft(i % 640);
        // The integer division comes first, giving rows of 640 items 24 apart: item 1300 lands at
        // Left 20, Top 48.
        item->SetTop(i / 640 * 24);
        item->SetVisible(i % 7 != 0);
        // Fonts vary by index so that the stored sub-objects differ: item 4 sets name and style,
        // item 5 only the size, item 20 all three, and item 1 leaves its font at the defaults.
        if (i % 4 == 0) {
            item->Font()->SetName("Tahoma");
            item->Font()->SetStyle({bsBold});
        }
        if (i % 5 == 0) item->Font()->SetSize(10);
        // Links go from an even item to the one created just before it: Item2 to Item1, while
        // Item0 has no predecessor and stays unlinked.
        if (named && previous && i % 2 == 0) item->SetLink(previous);
        previous = item;
    }
    return root;
}

void BM_WriteModule(benchmark::State& state) {
    auto root = MakeModule(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        String text = ComponentToText(root.get());
        // The module does not change between runs, so the size of the last text stands for every
        // iteration when the bytes are totalled.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteModule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ReadModule(benchmark::State& state, bool named) {
    // The temporary module lives until the end of this statement, long enough to be written; only
    // its text is kept. Building it also registers the classes that ReadComponent needs.
    String text = ComponentToText(MakeModule(static_cast<int>(state.range(0)), named).get());
    for (auto _ : state) {
        TComponent* root = ReadComponent(text, "Bench.dfm");
        state.PauseTiming();
        // The caller owns the root it gets back; freeing it takes its components along, outside
        // the timed part.
        root->Free();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ReadModule(benchmark::State& state) {
    ReadModule(state, true);
}
BENCHMARK(BM_ReadModule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same module with unnamed components and no references: naming a component checks
// every name its owner already has (TComponent::ValidateRename), which makes reading a
// named module quadratic; this variant shows the reader's own share.
void BM_ReadUnnamedModule(benchmark::State& state) {
    // Without names and links the text is shorter as well, so compare times with BM_ReadModule
    // with the differing byte counts in mind.
    ReadModule(state, false);
}
BENCHMARK(BM_ReadUnnamedModule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
