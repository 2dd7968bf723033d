// SPDX-License-Identifier: MIT
// Types the explorer bar, its sections, items and theme controllers share: the section
// styles, header shapes and states, the paint record handed to section painting, and the
// event types of sections and items.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/rtl/TypInfo.h"

#include <cstdint>

namespace kiv {

using vcl::String;
using vcl::TObject;

class TKivExplorerBar;
class TKivExplorerBarSection;
class TKivExplorerBarItem;

// What a section's body shows.
enum TKivExplorerBarStyle { ebsItemList, ebsInformation, ebsContainer, ebsOwnerDraw };
const vcl::TEnumInfo& KivExplorerBarStyleInfo();

enum TKivBarHeaderStyle { bhsRounded, bhsRect };
const vcl::TEnumInfo& KivBarHeaderStyleInfo();

// Mouse state of a section header.
enum TKivBarHeaderState { bhsNormal, bhsHighlight, bhsPressed };

// Handed to every section painting operation; Rect is the area to paint in the
// coordinates of Canvas.
struct TKivBarPaintInfo {
    TKivExplorerBar* ExplorerBar = nullptr;
    std::uintptr_t Handle = 0;
    vcl::TCanvas* Canvas = nullptr;
    vcl::TRect Rect;
    bool UseTheme = false;
};

// What an owner-drawn section's drawing handler receives.
struct TKivBarDrawInfo {
    TKivBarPaintInfo PaintInfo;
};

// Sender is the section; a handler may clear allowChange to veto.
using TKivExplorerBarBeforeSectionChange = vcl::TEvent<void(TObject* Sender, bool& allowChange)>;
// Height holds the measured total height (header included) and may be replaced.
using TKivBarMeasureHeightEvent = vcl::TEvent<void(TKivExplorerBarSection* Sender, int& Height)>;
// Negative: First sorts before Second; positive: after.
using TKivBarSortEvent =
    vcl::TEvent<int(TKivExplorerBarSection* Sender, TKivExplorerBarItem* First, TKivExplorerBarItem* Second)>;
using TKivBarDrawInfoEvent =
    vcl::TEvent<void(TKivExplorerBarSection* Sender, const TKivBarDrawInfo& DrawInfo)>;
// Lets the application change the font and caption of one item for one paint.
using TKivExplorerBarOnGetItemSettings =
    vcl::TEvent<void(TObject* Sender, TKivExplorerBarSection* Section, TKivExplorerBarItem* Item,
                     vcl::TFont* Font, String& Caption)>;

} // namespace kiv
