// SPDX-License-Identifier: MIT
// The ATK side of the bridge: one GObject type that wraps a TAccessible (object, component,
// action and text interfaces), the toolkit hooks ATK asks of us (root, names, global event
// listeners), the bus probe, and the actions queued for the message loop.
//
// Map: probe - wrapper type - toolkit hooks - listener - start and stop.
#include "platform/ui/accessibility/AccessibilityBridge.h"

#include "platform/ui/window/WindowManager.h"

#include <cstdlib>
#include <cstring>

#ifdef KIV_HAVE_ATK
#include <atk-bridge.h>
#include <atk/atk.h>
#include <gio/gio.h>

#include <memory>
#include <unordered_map>
#include <vector>
#endif

namespace vcl {

namespace {

// Only the exact value "1" counts: with the variable unset, empty or set to "true", the bridge may
// still start.
bool Disabled() {
    const char* no = std::getenv("NO_AT_BRIDGE");
    return no && std::strcmp(no, "1") == 0;
}

} // namespace

#ifndef KIV_HAVE_ATK

bool AccessibilityBridgeBuilt() {
    return false;
}
bool AccessibilityBusPresent() {
    return false;
}
bool StartAccessibilityBridge(TAccessible*) {
    return false;
}
void StopAccessibilityBridge() {}
bool AccessibilityBridgeRunning() {
    return false;
}

#else

bool AccessibilityBridgeBuilt() {
    return true;
}

// ---- Probe -----------------------------------------------------------------------------------------

namespace {

// Asks the bus daemon one question and looks for the name in the reply. The two methods in use
// differ in shape: NameHasOwner takes the name and answers one boolean, ListActivatableNames takes
// no argument and answers a list that is searched here. The call blocks for at most 1000 ms, and a
// failure or a reply of another type counts as not found.
bool NameOnBus(GDBusConnection* bus, const char* method, const char* name) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        std::strcmp(method, "NameHasOwner") == 0 ? g_variant_new("(s)", name) : nullptr, nullptr,
        G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    bool found = false;
    if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(b)"))) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        found = owned;
    } else if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(as)"))) {
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* each = nullptr;
        // "&s" borrows each string from the reply instead of copying it, so the reply may be
        // released only after this loop.
        while (!found && g_variant_iter_next(names, "&s", &each))
            found = std::strcmp(each, name) == 0;
        g_variant_iter_free(names);
    }
    g_variant_unref(reply);
    return found;
}

// Goes from the cheapest evidence to the dearest: an address in the environment settles it with no
// bus traffic, and only then is the session bus asked.
bool ProbeBus() {
    if (std::getenv("AT_SPI_BUS_ADDRESS")) return true;
    // Without a session bus in the environment GIO would try to launch one: not ours to do.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    // The second question is put only when nobody owns the name: a service that is not running yet
    // but can be started on demand also counts as present.
    const bool present = NameOnBus(bus, "NameHasOwner", "org.a11y.Bus") ||
                         NameOnBus(bus, "ListActivatableNames", "org.a11y.Bus");
    // GIO shares the session connection within the process, so this gives back one reference and
    // does not close it.
    g_object_unref(bus);
    return present;
}

} // namespace

bool AccessibilityBusPresent() {
    // The first call decides for the life of the process; a bus that appears later is not noticed,
    // even by a new StartAccessibilityBridge.
    static const bool present = ProbeBus();
    return present;
}

// ---- Wrapper type ----------------------------------------------------------------------------------

namespace {

// Parent must stay the first member, since GObject pointers are cast straight to this struct.
// Accessible becomes null when the object dies or the bridge stops, while the wrapper itself may
// live on through references held elsewhere.
struct KivAtkObject {
    AtkObject Parent;
    TAccessible* Accessible;
};

struct KivAtkObjectClass {
    AtkObjectClass ParentClass;
};

GType KivAtkObjectType();

// Null also for a wrapper whose object is gone, so each callback has to test the result before
// using it.
TAccessible* AccessibleOf(gpointer object) {
    return object ? reinterpret_cast<KivAtkObject*>(object)->Accessible : nullptr;
}

// The bridge's state while it runs.
struct TBridge {
    // Not owned; it has to outlive the bridge or report its end through Gone like other objects.
    TAccessible* Root = nullptr;
    // Every wrapper made, each holding one reference, until its object goes.
    std::unordered_map<TAccessible*, AtkObject*> Wrappers;
    struct TPendingAction {
        TAccessible* Object;
        int Index;
    };
    // Filled by DoAction and emptied by Poll, first in, first out. Gone sets Object to null in an
    // entry instead of removing it.
    std::vector<TPendingAction> Pending;
    struct THook {
        // Both values are kept because GLib needs the signal as well as the hook id to remove an
        // emission hook.
        guint Signal;
        gulong Hook;
    };
    std::unordered_map<guint, THook> Hooks; // by listener id
    // Starts at 1 because AddGlobalEventListener answers 0 for failure.
    guint NextListener = 1;
};
// Set from start to stop and null otherwise. It doubles as the running flag, which callbacks test
// because ATK may still hold their addresses after a stop.
TBridge* gBridge = nullptr;

// The one place where wrappers are made, on first demand; later calls return the same one through
// BridgeObject. The reference from g_object_new belongs to the Wrappers map, so callers get a
// borrowed pointer and must add a reference if they hand out ownership.
AtkObject* Wrap(TAccessible* object) {
    if (!object || !gBridge) return nullptr;
    if (object->BridgeObject) return static_cast<AtkObject*>(object->BridgeObject);
    auto* wrapper = static_cast<KivAtkObject*>(g_object_new(KivAtkObjectType(), nullptr));
    wrapper->Accessible = object;
    // The links in both directions and the map entry are in place before atk_object_initialize, so
    // code run from there already finds a complete pair.
    object->BridgeObject = wrapper;
    gBridge->Wrappers[object] = ATK_OBJECT(wrapper);
    atk_object_initialize(ATK_OBJECT(wrapper), nullptr);
    return ATK_OBJECT(wrapper);
}

// A role without a case here, TAccRole::Unknown included, is reported as ATK_ROLE_UNKNOWN; a new
// TAccRole value needs its own case.
AtkRole ToAtk(TAccRole role) {
    switch (role) {
    case TAccRole::Application:
        return ATK_ROLE_APPLICATION;
    case TAccRole::Frame:
        return ATK_ROLE_FRAME;
    case TAccRole::Dialog:
        return ATK_ROLE_DIALOG;
    case TAccRole::Panel:
        return ATK_ROLE_PANEL;
    case TAccRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case TAccRole::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case TAccRole::CheckBox:
        return ATK_ROLE_CHECK_BOX;
    case TAccRole::RadioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case TAccRole::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    case TAccRole::List:
        return ATK_ROLE_LIST;
    case TAccRole::ListItem:
        return ATK_ROLE_LIST_ITEM;
    case TAccRole::Entry:
        return ATK_ROLE_ENTRY;
    case TAccRole::Label:
        return ATK_ROLE_LABEL;
    case TAccRole::StatusBar:
        return ATK_ROLE_STATUSBAR;
    case TAccRole::Link:
        return ATK_ROLE_LINK;
    case TAccRole::Heading:
        return ATK_ROLE_HEADING;
    case TAccRole::ScrollBar:
        return ATK_ROLE_SCROLL_BAR;
    case TAccRole::TreeView:
        return ATK_ROLE_TREE;
    default:
        return ATK_ROLE_UNKNOWN;
    }
}

// Serves both the full state set and the single change events, so a state bit missing here is
// reported by neither.
constexpr std::pair<TAccStates, AtkStateType> kStates[] = {
    {asVisible, ATK_STATE_VISIBLE},       {asShowing, ATK_STATE_SHOWING},
    {asEnabled, ATK_STATE_ENABLED},       {asSensitive, ATK_STATE_SENSITIVE},
    {asFocusable, ATK_STATE_FOCUSABLE},   {asFocused, ATK_STATE_FOCUSED},
    {asExpandable, ATK_STATE_EXPANDABLE}, {asExpanded, ATK_STATE_EXPANDED},
    {asCollapsed, ATK_STATE_COLLAPSED},   {asCheckable, ATK_STATE_CHECKABLE},
    {asChecked, ATK_STATE_CHECKED},       {asEditable, ATK_STATE_EDITABLE},
    {asActive, ATK_STATE_ACTIVE},
};

// GLib wants strings that outlive the call: each object keeps its last answer.
const gchar* Keep(AtkObject* object, const char* key, const String& value) {
    // Storing under the same key frees the previous string. A returned pointer therefore holds
    // until the next answer for that key on that object, or until the wrapper is finalized;
    // separate keys keep a name from invalidating a description.
    gchar* copy = g_strdup(value.c_str());
    g_object_set_data_full(G_OBJECT(object), key, copy, g_free);
    return copy;
}

// -- AtkObject --

const gchar* GetName(AtkObject* object) {
    TAccessible* a = AccessibleOf(object);
    return a ? Keep(object, "kiv-name", a->Name()) : nullptr;
}

const gchar* GetDescription(AtkObject* object) {
    TAccessible* a = AccessibleOf(object);
    return a ? Keep(object, "kiv-description", a->Description()) : nullptr;
}

// ATK expects a borrowed pointer for the parent, so Wrap's result goes out without another
// reference, unlike in RefChild.
AtkObject* GetParent(AtkObject* object) {
    TAccessible* a = AccessibleOf(object);
    if (!a) return nullptr;
    return Wrap(a->Parent());
}

gint GetChildCount(AtkObject* object) {
    TAccessible* a = AccessibleOf(object);
    return a ? a->ChildCount() : 0;
}

// The caller owns the returned reference and will release it. Without g_object_ref that release
// would take the one held by the Wrappers map. An index for which Child gives null yields null.
AtkObject* RefChild(AtkObject* object, gint index) {
    TAccessible* a = AccessibleOf(object);
    AtkObject* child = a ? Wrap(a->Child(index)) : nullptr;
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object) {
    TAccessible* a = AccessibleOf(object);
    return a ? a->IndexInParent() : -1;
}

AtkRole GetRole(AtkObject* object) {
    TAccessible* a = AccessibleOf(object);
    return a ? ToAtk(a->Role()) : ATK_ROLE_INVALID;
}

// The caller owns the new set. A wrapper that has lost its object reports only the defunct state,
// which tells the reader to drop it.
AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    TAccessible* a = AccessibleOf(object);
    if (!a) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const TAccStates states = a->States();
    for (const auto& [state, atk] : kStates)
        if (states & state) atk_state_set_add_state(set, atk);
    return set;
}

// -- AtkComponent --

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType) {
    TAccessible* a = AccessibleOf(component);
    const TRect r = a ? a->ScreenBounds() : TRect();
    if (x) *x = r.Left;
    if (y) *y = r.Top;
    if (width) *width = r.Width();
    if (height) *height = r.Height();
}

void ComponentInit(gpointer iface, gpointer) {
    static_cast<AtkComponentIface*>(iface)->get_extents = GetExtents;
}

// -- AtkAction --

gint GetActionCount(AtkAction* action) {
    TAccessible* a = AccessibleOf(action);
    return a ? a->ActionCount() : 0;
}

const gchar* GetActionName(AtkAction* action, gint index) {
    TAccessible* a = AccessibleOf(action);
    if (!a || index < 0 || index >= a->ActionCount()) return nullptr;
    return Keep(ATK_OBJECT(action), "kiv-action", a->ActionName(index));
}

// TRUE means the action was queued, not that it succeeded. The index is checked against the count
// at this moment, and Poll later passes it on unchanged.
gboolean DoAction(AtkAction* action, gint index) {
    TAccessible* a = AccessibleOf(action);
    if (!a || !gBridge || index < 0 || index >= a->ActionCount()) return FALSE;
    // Carried out from the message loop: a handler may free anything, or run a loop.
    gBridge->Pending.push_back({a, index});
    return TRUE;
}

void ActionInit(gpointer data, gpointer) {
    auto* iface = static_cast<AtkActionIface*>(data);
    iface->get_n_actions = GetActionCount;
    iface->get_name = GetActionName;
    iface->do_action = DoAction;
}

// -- AtkText (the object's Text, read only) --

gchar* GetText(AtkText* text, gint start, gint end) {
    // Offsets count characters, not bytes: in "héllo", start 1 and end 3 give "él", although "é"
    // takes two bytes in UTF-8. A negative end, or one past the text, means up to the last
    // character. The result is newly allocated for the caller to free.
    TAccessible* a = AccessibleOf(text);
    const String value = a ? a->Text() : String();
    const glong length = g_utf8_strlen(value.c_str(), -1);
    if (end < 0 || end > length) end = static_cast<gint>(length);
    if (start < 0) start = 0;
    // Also catches a start beyond the text, which g_utf8_substring must not be given: with 5
    // characters, start 7 and end -1, end becomes 5 and the answer is an empty string.
    if (start >= end) return g_strdup("");
    return g_utf8_substring(value.c_str(), start, end);
}

gint GetCharacterCount(AtkText* text) {
    TAccessible* a = AccessibleOf(text);
    return a ? static_cast<gint>(g_utf8_strlen(a->Text().c_str(), -1)) : 0;
}

// The text is offered read only, with no caret to report, hence -1.
gint GetCaretOffset(AtkText*) {
    return -1;
}

void TextInit(gpointer data, gpointer) {
    auto* iface = static_cast<AtkTextIface*>(data);
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_caret_offset = GetCaretOffset;
}

// Replaces only the functions answered from a TAccessible; the others stay as inherited from
// AtkObject.
void KivAtkObjectClassInit(gpointer klass, gpointer) {
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_name = GetName;
    object->get_description = GetDescription;
    object->get_parent = GetParent;
    object->get_n_children = GetChildCount;
    object->ref_child = RefChild;
    object->get_index_in_parent = GetIndexInParent;
    object->get_role = GetRole;
    object->ref_state_set = RefStateSet;
}

// Registers the type on first use and keeps its id, because GObject accepts a type name only once
// per process; the id therefore also serves a bridge started again after a stop. The interfaces
// are added before the id is handed out, so the first wrapper already has them.
GType KivAtkObjectType() {
    static GType type = 0;
    if (type) return type;
    GTypeInfo info{};
    info.class_size = sizeof(KivAtkObjectClass);
    info.class_init = KivAtkObjectClassInit;
    info.instance_size = sizeof(KivAtkObject);
    type = g_type_register_static(ATK_TYPE_OBJECT, "KivAtkObject", &info, GTypeFlags(0));
    const GInterfaceInfo component{ComponentInit, nullptr, nullptr};
    const GInterfaceInfo action{ActionInit, nullptr, nullptr};
    const GInterfaceInfo text{TextInit, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
    g_type_add_interface_static(type, ATK_TYPE_ACTION, &action);
    g_type_add_interface_static(type, ATK_TYPE_TEXT, &text);
    return type;
}

// ---- Toolkit hooks ---------------------------------------------------------------------------------

AtkObject* GetRoot() {
    return gBridge ? Wrap(gBridge->Root) : nullptr;
}
const gchar* GetToolkitName() {
    return "kiv";
}
const gchar* GetToolkitVersion() {
    return "1.0";
}

// "ATK:AtkObject:state-change" and the like: an emission hook on that signal.
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType) {
    if (!gBridge || !eventType) return 0;
    // "ATK:AtkObject:state-change" splits into three parts, of which the second names the type and
    // the third the signal. Text with fewer than three parts leaves id at 0.
    gchar** parts = g_strsplit(eventType, ":", 3);
    guint id = 0;
    if (g_strv_length(parts) == 3) {
        // Finds only types that are already registered, which is why StartAccessibilityBridge
        // ensures the window type beforehand.
        const GType type = g_type_from_name(parts[1]);
        // The window events are declared on an interface, which has no class to load.
        const bool isInterface = type && G_TYPE_IS_INTERFACE(type);
        gpointer klass = !type         ? nullptr
                         : isInterface ? g_type_default_interface_ref(type)
                                       : g_type_class_ref(type);
        if (klass) {
            // The reference taken above matters here: a type's signals exist only once its class
            // or default interface has been initialized.
            const guint signal = g_signal_lookup(parts[2], type);
            if (signal) {
                // The copy of eventType is the listener's user data; GLib frees it together with
                // the hook.
                const gulong hook =
                    g_signal_add_emission_hook(signal, 0, listener, g_strdup(eventType), g_free);
                id = gBridge->NextListener++;
                gBridge->Hooks[id] = {signal, hook};
            }
            if (isInterface)
                g_type_default_interface_unref(klass);
            else
                g_type_class_unref(klass);
        }
    }
    g_strfreev(parts);
    return id;
}

// An id that is unknown or already removed is ignored.
void RemoveGlobalEventListener(guint id) {
    if (!gBridge) return;
    auto it = gBridge->Hooks.find(id);
    if (it == gBridge->Hooks.end()) return;
    g_signal_remove_emission_hook(it->second.Signal, it->second.Hook);
    gBridge->Hooks.erase(it);
}

// ---- Listener --------------------------------------------------------------------------------------

class TAtkListener : public TAccessibilityListener {
public:
    // Unlike the other events, this one makes a wrapper when there is none, because the reader has
    // to be pointed at the focused object even if it never asked for it. Focus is announced twice,
    // as a state change and through ATK's separate focus signal.
    void Focused(TAccessible* Object) override {
        if (AtkObject* o = Wrap(Object)) {
            atk_object_notify_state_change(o, ATK_STATE_FOCUSED, TRUE);
            g_signal_emit_by_name(o, "focus-event", TRUE);
        }
    }
    void StateChanged(TAccessible* Object, TAccStates State, bool Value) override {
        // Without a wrapper nobody on the bus has seen the object, so there is nothing to announce
        // and none is made.
        AtkObject* o = static_cast<AtkObject*>(Object->BridgeObject);
        if (!o) return;
        // The comparison is for equality, so State must be one single bit: asEnabled | asSensitive
        // in one call would match no entry.
        for (const auto& [state, atk] : kStates)
            if (state == State) atk_object_notify_state_change(o, atk, Value);
    }
    void ChildrenChanged(TAccessible* Object) override {
        // The reader asks again; the index is not known here.
        if (AtkObject* o = static_cast<AtkObject*>(Object->BridgeObject))
            g_signal_emit_by_name(o, "children-changed::add", -1, nullptr);
    }
    void NameChanged(TAccessible* Object) override {
        if (AtkObject* o = static_cast<AtkObject*>(Object->BridgeObject))
            g_object_notify(G_OBJECT(o), "accessible-name");
    }
    // Called from ~TAccessible, when the derived part is already destroyed, so Object serves here
    // only as a key and for its BridgeObject field. Queued actions are blanked rather than erased,
    // and Poll skips them.
    void Gone(TAccessible* Object) override {
        if (!gBridge) return;
        for (auto& pending : gBridge->Pending)
            if (pending.Object == Object) pending.Object = nullptr;
        auto it = gBridge->Wrappers.find(Object);
        if (it == gBridge->Wrappers.end()) return;
        AtkObject* o = it->second;
        gBridge->Wrappers.erase(it);
        // Cut before the defunct signal goes out: a listener that queries the wrapper in response
        // then gets empty answers instead of reaching the dying object. The map's reference is
        // released last, as it may be the final one.
        reinterpret_cast<KivAtkObject*>(o)->Accessible = nullptr;
        Object->BridgeObject = nullptr;
        atk_object_notify_state_change(o, ATK_STATE_DEFUNCT, TRUE);
        g_object_unref(o);
    }
};

TAtkListener gListener;

// Around every wait of the message loop: the bus's calls, then the actions they asked for.
void Poll() {
    if (!gBridge) return;
    // FALSE keeps each round from blocking, and the limit of 100 lets the message loop go on even
    // when calls keep arriving.
    for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // One at a time from the front: an action may free a later one's object, which Gone
    // then clears in the queue.
    while (gBridge && !gBridge->Pending.empty()) {
        // Copied and taken off the queue before it runs: the action may run a message loop that
        // enters Poll again, which would otherwise repeat it. The action may also stop the bridge,
        // hence the test of gBridge in each round.
        const TBridge::TPendingAction next = gBridge->Pending.front();
        gBridge->Pending.erase(gBridge->Pending.begin());
        if (next.Object) next.Object->DoAction(next.Index);
    }
}

} // namespace

// The order matters: gBridge and the toolkit functions must be ready before
// atk_bridge_adaptor_init, which may ask for the root and add listeners at once. While the bridge
// runs, a further call returns true and ignores its Root.
bool StartAccessibilityBridge(TAccessible* Root) {
    if (gBridge) return true;
    if (!Root || Disabled() || !AccessibilityBusPresent()) return false;
    gBridge = new TBridge;
    gBridge->Root = Root;
    // The bridge asks for the window events by type name: the type must be registered.
    g_type_ensure(ATK_TYPE_WINDOW);
    // These functions stay in ATK's class after a stop; GetRoot then answers null and no listener
    // is added.
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
    SetAccessibilityListener(&gListener);
    // Any result but 0 is a failure. The listener and gBridge are withdrawn, so
    // AccessibilityBridgeRunning reports false and a later start can try again.
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        SetAccessibilityListener(nullptr);
        delete gBridge;
        gBridge = nullptr;
        return false;
    }
    // Installed last, so that the message loop does not call Poll for a start that failed.
    SetMessageWaitHook(Poll, 20);
    return true;
}

// Takes things down from the outside in: first the message loop's calls, then the adaptor while
// its wrappers still have their objects, then the events, and finally the wrappers. Does nothing
// when the bridge is not running.
void StopAccessibilityBridge() {
    if (!gBridge) return;
    SetMessageWaitHook(nullptr, 0);
    atk_bridge_adaptor_cleanup();
    SetAccessibilityListener(nullptr);
    // Both links are cut because either side may outlive the bridge: a wrapper still referenced
    // elsewhere then answers as defunct, and an object destroyed later sees no BridgeObject and
    // sends no Gone.
    for (auto& [object, wrapper] : gBridge->Wrappers) {
        reinterpret_cast<KivAtkObject*>(wrapper)->Accessible = nullptr;
        object->BridgeObject = nullptr;
        g_object_unref(wrapper);
    }
    delete gBridge;
    gBridge = nullptr;
}

bool AccessibilityBridgeRunning() {
    return gBridge != nullptr;
}

#endif

} // namespace vcl
