// SPDX-License-Identifier: MIT
// The vocabulary of the mini-HTML engine: item and input kinds, the flag bits items
// carry, a font stack entry, and the event types of the render and the label.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Classes.h"

#include <cstdint>

namespace vcl {
class TControl;
} // namespace vcl

namespace kiv {

using vcl::String;
using vcl::TColor;
using vcl::TObject;

class TKivHTMLItem;
class TKivHTMLInputItem;
class TKivHTMLData;
class TKivHTMLRender;

enum TKivHTMLItemType {
    hitChar,      // a text run
    hitSoftBreak, // line start made by word wrap
    hitBreak,     // hard line break
    hitPara,      // paragraph start
    hitBitmap,    // image
    hitHR,        // horizontal rule
    hitLI,        // list item start
    hitUL,        // start of an unordered list
    hitOL,        // start of an ordered list
    hitIndent,    // horizontal skip
    hitInput,     // check box or radio button
    hitControl,   // embedded control
    hitVar,       // variable substitution
};

enum TKivHTMLInputType { itCheckBox, itRadioButton };

// Bits of TKivHTMLItem::FBoolState.
inline constexpr std::int32_t hbsLink = 1 << 0;
inline constexpr std::int32_t hbsSub = 1 << 1;
inline constexpr std::int32_t hbsSuper = 1 << 2;
inline constexpr std::int32_t hbsAbsolute = 1 << 3; // only meaningful on hitIndent
inline constexpr std::int32_t hbsAfterClosingPara = static_cast<std::int32_t>(0x80000000u);

// One entry of the parser's font stack.
struct TFontSettings {
    String FontName;
    int Height = 0; // platform font height: negative = character height, positive = cell height
    TColor Color = 0;
    TColor BgColor = 0;
};

// Every event is called only when assigned, with the render (or the label) as Sender.
using TKivHTMLTagFoundEvent = vcl::TEvent<void(TObject* Sender, String& Tag, TKivHTMLItem*& Item,
                                               vcl::TStringList*& Params, bool aClosing, bool aSupported)>;
using TKivHTMLVariableNeededEvent =
    vcl::TEvent<void(TObject* Sender, const String& aVarName, String& aVarValue)>;
using TKivHTMLImageNeededEvent =
    vcl::TEvent<void(TObject* Sender, const String& SourceName, vcl::TPicture* Image)>;
// The bitmap variant of image retrieval: the handler sets Image to a bitmap it keeps.
using TKivHTMLBitmapNeededEvent = vcl::TEvent<void(TObject* Sender, const String& Src, vcl::TBitmap*& Image)>;
using TKivHTMLInputItemChangedEvent = vcl::TEvent<void(TObject* Sender, TKivHTMLInputItem* InputItem)>;
using TKivHTMLControlPositionNeededEvent =
    vcl::TEvent<void(TObject* Sender, vcl::TControl* aControl, void* aData, int& X, int& Y)>;
using TKivHTMLControlVisibilityNeededEvent =
    vcl::TEvent<void(TObject* Sender, vcl::TControl* aControl, void* aData, bool& aVisible)>;
using TKivHTMLControlCreatedEvent = vcl::TEvent<void(TObject* Sender, vcl::TControl* aControl)>;
using TKivHTMLLinkClickEvent = vcl::TEvent<void(TObject* Sender, const String& HRef)>;

} // namespace kiv
