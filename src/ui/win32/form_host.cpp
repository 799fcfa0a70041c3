/*
 * Turns a dialog's layout into Windows controls and keeps the two in step. Create makes one child
 * window per layout item and holds it in a Bound, together with the values last pushed to it; ids
 * run from kFirstId in layout order. Sync then compares each model with its Bound, sends only the
 * differences and shows or hides the controls. Going the other way, OnCommand and OnNotify write
 * the user's changes back into the models and update the Bound, so the next Sync does not send
 * them again. syncing_ marks the pushes, so the notifications they cause are not taken as user
 * input.
 */
#include "ui/win32/form_host.h"

#include <commctrl.h>

#include "ui/look.h"
#include "ui/win32/gdi_canvas.h"

namespace nf {

namespace {

// Control ids start here: the item at index i in bound_ has id kFirstId + i, which OnCommand turns
// back into the index.
constexpr int kFirstId = 1000;
// A shown tick not yet pushed to the list view: equal to neither 0 nor 1.
constexpr std::uint8_t kTickUnknown = 2;
// Window properties carried by a subclassed edit control: the TextFilter to apply, and the window
// procedure it replaced, which FilteredEditProc calls for everything it does not take.
const char* const kFilterProp = "NightfallTextFilter";
const char* const kOldProcProp = "NightfallOldProc";

// A visitor made of one lambda per alternative, chosen by overload resolution inside std::visit.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string WindowText(HWND window) {
    // The buffer has one extra byte for the terminator GetWindowTextA writes and is then cut back
    // to the text's length; an empty control gives an empty string.
    int length = GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Gives the name of a control whose model has one, or nullptr for any other alternative such as
// labels and panels; Sync uses it to find the focus target.
const std::string* NameOf(const LayoutControl& control) {
    return std::visit(Overloaded{[](CheckBox* c) -> const std::string* { return &c->name; },
                                 [](ComboBox* c) -> const std::string* { return &c->name; },
                                 [](TextBox* c) -> const std::string* { return &c->name; },
                                 [](Button* c) -> const std::string* { return &c->name; },
                                 [](CheckList* c) -> const std::string* { return &c->name; },
                                 [](OptionButton* c) -> const std::string* { return &c->name; },
                                 [](ListBox* c) -> const std::string* { return &c->name; },
                                 [](const auto&) -> const std::string* { return nullptr; }},
                      control);
}

// Text boxes with a filter: typed characters and pasted text are kept as the filter says,
// and the edit control's own context menu (with its Paste) is not offered.
LRESULT CALLBACK FilteredEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // filter is null for a password box that has no key filter; such a box only loses its context
    // menu.
    auto* filter = static_cast<FormHost::TextFilter*>(GetPropA(window, kFilterProp));
    auto old = reinterpret_cast<WNDPROC>(GetPropA(window, kOldProcProp));
    switch (message) {
    case WM_CHAR:
        // A rejected character returns without reaching the edit control, so it never appears.
        if (filter && !filter->keepKey(static_cast<char>(wParam))) return 0;
        break;
    case WM_CONTEXTMENU:
        // Swallowed, so neither Copy nor Paste can be reached through the menu.
        return 0;
    case WM_PASTE:
        // The pasted text is replaced by what the filter keeps. With no filter, or a clipboard
        // that cannot be opened, the edit control's own paste runs.
        if (filter && OpenClipboard(window)) {
            std::string kept;
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                if (const char* text = static_cast<const char*>(GlobalLock(data))) {
                    kept = filter->paste(text);
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
            // TRUE lets the replacement be undone; an empty kept string just deletes the
            // selection.
            SendMessageA(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
            return 0;
        }
        break;
    // The last message the window gets: the properties are removed and the original procedure put
    // back before it handles the message.
    case WM_NCDESTROY:
        RemovePropA(window, kFilterProp);
        RemovePropA(window, kOldProcProp);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        break;
    default:
        break;
    }
    return CallWindowProcA(old, window, message, wParam, lParam);
}

}  // namespace

namespace {

// The list view's class comes from comctl32, loaded when the first form needs it rather than
// imported: the first Windows 95 has no InitCommonControlsEx (comctl32 4.70 brought it), and
// there loading the DLL is what registers its classes. The DLL stays loaded for the classes.
void InitListViewClasses() {
    // Set before anything else, so a failed load or a missing function is not tried again for
    // later forms.
    static bool done = false;
    if (done) return;
    done = true;
    HMODULE comctl = LoadLibraryA("comctl32.dll");
    if (!comctl) return;
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto initEx = reinterpret_cast<InitEx>(
        reinterpret_cast<void*>(GetProcAddress(comctl, "InitCommonControlsEx")));
    // Without the function nothing more is done; the classes then rest on the load above.
    if (!initEx) return;
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    initEx(&init);
}

}  // namespace

// The fonts and the face-grey brush are made once and shared by the controls. The bold variant
// serves labels marked bold and the check box named chkSelectAll.
FormHost::FormHost(HWND parent, const FontSpec& font)
    : parent_(parent),
      font_(CreateFontFor(font)),
      background_(CreateSolidBrush(kFaceGrey)),
      fontSpec_(font) {
    FontSpec bold = font;
    bold.bold = true;
    boldFont_.Reset(CreateFontFor(bold));
    InitListViewClasses();
}

// Each ButtonWindow goes with its Bound after this body and removes its own window then.
FormHost::~FormHost() {
    // The custom-drawn buttons destroy their own windows.
    for (const auto& b : bound_)
        if (b->window && !b->button) DestroyWindow(b->window);
}

void FormHost::Create(const std::vector<LayoutItem>& layout) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent_, GWLP_HINSTANCE));
    for (const LayoutItem& item : layout) {
        // Ids follow bound_'s size, so every layout item uses one id, even a panel without a
        // window, and each id stays equal to its index plus kFirstId.
        const int controlId = kFirstId + int(bound_.size());
        // Each Bound sits behind a unique_ptr, so its address stays the same as bound_ grows;
        // SetTextFilter stores a pointer into a Bound in a window property.
        auto owned = std::make_unique<Bound>(item);
        Bound& b = *owned;
        const Rect& r = item.rect;
        auto id = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId));
        // Every control is made hidden, without WS_VISIBLE, with this item's rectangle and id;
        // Sync shows the ones that should be visible.
        auto make = [&](DWORD exStyle, const char* cls, const char* text, DWORD style) {
            return CreateWindowExA(exStyle, cls, text, WS_CHILD | style, r.left, r.top, r.Width(),
                                   r.Height(), parent_, id, instance, nullptr);
        };
        bool bold = false;
        std::visit(
            Overloaded{
                [&](CheckBox* c) {
                    b.window = make(0, "BUTTON", c->caption.c_str(), BS_CHECKBOX | WS_TABSTOP);
                    // Only the check box with this name gets the bold font.
                    bold = c->name == "chkSelectAll";
                },
                [&](ComboBox*) {
                    b.window = make(0, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
                },
                [&](OptionButton* o) {
                    b.window = make(0, "BUTTON", o->caption.c_str(), BS_RADIOBUTTON | WS_TABSTOP);
                },
                [&](TextBox* t) {
                    DWORD style =
                        WS_TABSTOP | (t->multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL
                                                   : ES_AUTOHSCROLL);
                    if (t->password) style |= ES_PASSWORD;
                    if (t->centred) style |= ES_CENTER;
                    b.window = make(WS_EX_CLIENTEDGE, "EDIT", "", style);
                    // A maxLength of zero or less leaves the edit control's own limit.
                    if (t->maxLength > 0)
                        SendMessageA(b.window, EM_LIMITTEXT, WPARAM(t->maxLength), 0);
                    if (t->password) {
                        // The edit control's own menu would offer Copy of the hidden text.
                        SendMessageA(b.window, EM_SETPASSWORDCHAR, '*', 0);
                        // For text boxes, checked holds the mask state last sent; SyncOne compares
                        // it with the model's masked to switch the password character.
                        b.checked = true;  // masked
                        // Subclasses the password box with FilteredEditProc and keeps the old
                        // procedure in a property. It has no filter yet, so only its context menu
                        // goes unless SetTextFilter adds one.
                        SetPropA(b.window, kOldProcProp,
                                 reinterpret_cast<HANDLE>(SetWindowLongPtrA(
                                     b.window, GWLP_WNDPROC,
                                     reinterpret_cast<LONG_PTR>(FilteredEditProc))));
                    }
                },
                [&](Button* c) {
                    // The button gets this item's id and rectangle like the native controls, so
                    // its WM_COMMAND reaches OnCommand like theirs. b.text starts as the caption,
                    // so the first Sync does not send it again.
                    b.button = std::make_unique<ButtonWindow>(parent_, controlId, r, c->caption,
                                                              fontSpec_, c->isDefault);
                    if (!c->picture.Empty()) b.button->button().SetPictureNormal(c->picture);
                    b.window = b.button->window();
                    b.text = c->caption;
                },
                [&](CheckList* l) {
                    b.window = make(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                    LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | WS_TABSTOP);
                    // The extended style is set before any rows exist, so every row is made with a
                    // check box.
                    SendMessageA(b.window, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES,
                                 LVS_EX_CHECKBOXES);
                    LVCOLUMNA column{};
                    column.mask = LVCF_WIDTH;
                    column.cx = r.Width() - 8;
                    SendMessageA(b.window, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
                    (void)l;
                },
                [&](const Label& label) {
                    // SS_NOTIFY lets a clickable label send STN_CLICKED, which OnCommand hands to
                    // its onClick; SS_NOPREFIX shows ampersands as typed.
                    b.window = make(0, "STATIC", label.text.c_str(),
                                    (label.wrap ? SS_LEFT : SS_LEFTNOWORDWRAP) |
                                        (label.onClick ? SS_NOTIFY : 0) | SS_NOPREFIX);
                    bold = label.bold;
                    if (label.ownFont) b.ownFont.Reset(CreateFontFor(label.font));
                },
                [&](ListBox*) {
                    b.window = make(WS_EX_CLIENTEDGE, "LISTBOX", "",
                                    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP);
                },
                [&](const ProgramIcon&) {
                    b.window = make(0, "STATIC", "", SS_ICON);
                    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIconId));
                    SendMessageA(b.window, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
                },
                [&](const Panel&) {},  // drawn by the window on its background
                [&](const GroupFrame& frame) {
                    b.window = make(0, "BUTTON", frame.caption.c_str(), BS_GROUPBOX);
                }},
            item.control);
        // Custom-drawn buttons got their font as a FontSpec and are skipped; a label's own font
        // wins over the bold and plain ones.
        if (b.window && !b.button) {
            HFONT font = b.ownFont ? b.ownFont.get() : bold ? boldFont_.get() : font_.get();
            SendMessageA(b.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        }
        // Matches the hidden state the windows were made in, so Sync shows each visible control
        // once.
        b.visible = false;
        bound_.push_back(std::move(owned));
    }
    // Text boxes that take only some characters, once every control has its place.
    for (const LayoutItem& item : layout) {
        auto* const* text = std::get_if<TextBox*>(&item.control);
        if (!text || !(*text)->keepKey) continue;
        const TextBox* box = *text;
        // Pasted text goes through the same keepKey as typing, one character at a time: with a
        // keepKey that takes only digits, "12a" is pasted as "12".
        SetTextFilter(box, {box->keepKey, [box](std::string_view pasted) {
                                std::string kept;
                                // Editing keys such as Backspace are typed, never pasted.
                                for (char c : pasted)
                                    if (static_cast<unsigned char>(c) >= ' ' && box->keepKey(c))
                                        kept += c;
                                return kept;
                            }});
    }
    // The first Sync fills the controls with the models' values and shows the visible ones.
    Sync();
}

// Finds the Bound of this text box by pointer; a box that is not in the layout is left unchanged.
void FormHost::SetTextFilter(const TextBox* box, TextFilter filter) {
    for (const auto& owned : bound_) {
        Bound& b = *owned;
        auto* text = std::get_if<TextBox*>(&b.item.control);
        if (!text || *text != box) continue;
        b.filter = std::move(filter);
        // The property holds the address of b.filter, which stays valid because the Bound never
        // moves while the host lives.
        SetPropA(b.window, kFilterProp, &b.filter);
        // A password box is subclassed already; a second subclass would call itself.
        if (GetPropA(b.window, kOldProcProp)) continue;
        SetPropA(b.window, kOldProcProp,
                 reinterpret_cast<HANDLE>(SetWindowLongPtrA(
                     b.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FilteredEditProc))));
    }
}

// Page 0 means the control is on every page; other pages depend on pageVisible. Panels never count
// as visible because they have no window, and labels and the program icon have no visibility of
// their own.
bool FormHost::Visible(const Bound& b) const {
    if (b.item.page != 0 && !pageVisible(b.item.page)) return false;
    return std::visit(
        Overloaded{[](const Label&) { return true; }, [](const ProgramIcon&) { return true; },
                   [](const Panel&) { return false; },
                   [](const GroupFrame& f) { return !f.model || f.model->visible; },
                   [](auto* c) { return c->visible; }},
        b.item.control);
}

// Only a changed text is sent, so text that is the same causes no EN_CHANGE.
void FormHost::SyncText(Bound& b, const std::string& text) {
    if (text != b.text) {
        b.text = text;
        SetWindowTextA(b.window, text.c_str());
    }
}

void FormHost::SyncEnabled(Bound& b, bool enabled) {
    if (enabled != b.enabled) {
        b.enabled = enabled;
        EnableWindow(b.window, enabled);
    }
}

// Check boxes and option buttons alike.
void FormHost::SyncCheck(Bound& b, const std::string& caption, bool enabled, bool value) {
    SyncText(b, caption);
    SyncEnabled(b, enabled);
    // A selected of -2 forces the check to be sent even when the value looks the same; it is then
    // set to 0, so from then on only real changes go out.
    if (value != b.checked || b.selected == -2) {
        b.checked = value;
        b.selected = 0;
        SendMessageA(b.window, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void FormHost::SyncOne(Bound& b) {
    HWND w = b.window;
    if (!w) return;
    std::visit(
        Overloaded{[&](CheckBox* c) { SyncCheck(b, c->caption, c->enabled, c->value); },
                   [&](ComboBox* c) {
                       SyncEnabled(b, c->enabled);
                       // The items are compared by text only, in order; any difference rebuilds
                       // the whole list.
                       bool sameItems = b.items.size() == c->items.size();
                       for (std::size_t i = 0; sameItems && i < c->items.size(); ++i)
                           sameItems = b.items[i].text == c->items[i].text;
                       if (!sameItems) {
                           SendMessageA(w, CB_RESETCONTENT, 0, 0);
                           for (const ListItem& item : c->items)
                               SendMessageA(w, CB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(item.text.c_str()));
                           b.items = c->items;
                           // The reset cleared the control's selection, so -2 makes the code below
                           // send the selection again: with changed items and selected 1,
                           // CB_SETCURSEL 1 follows.
                           b.selected = -2;
                       }
                       if (c->selected != b.selected) {
                           b.selected = c->selected;
                           SendMessageA(w, CB_SETCURSEL, WPARAM(c->selected), 0);
                       }
                   },
                   [&](TextBox* t) {
                       SyncText(b, t->text);
                       SyncEnabled(b, t->enabled);
                       // b.checked starts true in Create because the box was made masked.
                       if (t->password && t->masked != b.checked) {
                           b.checked = t->masked;
                           SendMessageA(w, EM_SETPASSWORDCHAR, t->masked ? '*' : 0, 0);
                           InvalidateRect(w, nullptr, TRUE);
                       }
                       // A one-time request from the model, cleared here so the text is selected
                       // only once.
                       if (t->selectAll) {
                           t->selectAll = false;
                           SendMessageA(w, EM_SETSEL, 0, -1);
                       }
                   },
                   [&](OptionButton* o) { SyncCheck(b, o->caption, o->enabled, o->value); },
                   [&](const GroupFrame& frame) {
                       // A frame without a model keeps its enabled state.
                       if (frame.model) SyncEnabled(b, frame.model->enabled);
                   },
                   [&](Button* c) {
                       // The custom-drawn button takes its caption and enabled state through its
                       // own methods instead of window text.
                       if (c->caption != b.text) {
                           b.text = c->caption;
                           b.button->SetCaption(c->caption);
                       }
                       if (c->enabled != b.enabled) {
                           b.enabled = c->enabled;
                           b.button->SetEnabled(c->enabled);
                       }
                   },
                   [&](ListBox* l) {
                       SyncEnabled(b, l->enabled);
                       bool sameItems = b.items.size() == l->items.size();
                       for (std::size_t i = 0; sameItems && i < l->items.size(); ++i)
                           sameItems = b.items[i].text == l->items[i];
                       if (!sameItems) {
                           SendMessageA(w, LB_RESETCONTENT, 0, 0);
                           b.items.clear();
                           for (const std::string& item : l->items) {
                               SendMessageA(w, LB_ADDSTRING, 0,
                                            reinterpret_cast<LPARAM>(item.c_str()));
                               b.items.push_back({item, 0});
                           }
                           b.selected = -2;
                       }
                       if (l->selected != b.selected) {
                           b.selected = l->selected;
                           SendMessageA(w, LB_SETCURSEL, WPARAM(l->selected), 0);
                       }
                   },
                   [&](CheckList* l) {
                       SyncEnabled(b, l->enabled);
                       // Rows are rebuilt only when their count differs. Then every tick is
                       // pushed, because kTickUnknown matches neither value.
                       if (b.checks.size() != l->items.size()) {
                           SendMessageA(w, LVM_DELETEALLITEMS, 0, 0);
                           for (std::size_t i = 0; i < l->items.size(); ++i) {
                               LVITEMA item{};
                               item.mask = LVIF_TEXT;
                               item.iItem = int(i);
                               item.pszText = const_cast<char*>(l->items[i].c_str());
                               SendMessageA(w, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
                           }
                           b.checks.assign(l->items.size(), kTickUnknown);  // all pushed below
                       }
                       // Rows beyond the shorter of items and checked are not touched.
                       for (std::size_t i = 0; i < l->items.size() && i < l->checked.size(); ++i) {
                           if (b.checks[i] == l->checked[i]) continue;
                           b.checks[i] = l->checked[i];
                           ListView_SetCheckState(w, int(i), l->checked[i] ? TRUE : FALSE);
                       }
                   },
                   [&](const auto&) {}},
        b.item.control);
    bool visible = Visible(b);
    if (visible != b.visible) {
        b.visible = visible;
        // Custom buttons are shown and hidden through their ButtonWindow, so the MyButton inside
        // learns of it too.
        if (b.button)
            b.button->SetVisible(visible);
        else
            ShowWindow(w, visible ? SW_SHOWNA : SW_HIDE);
    }
}

void FormHost::Sync(std::string* focus) {
    // The flag covers only the pushes; the focus is set after it is cleared.
    syncing_ = true;
    for (const auto& b : bound_) SyncOne(*b);
    syncing_ = false;
    if (focus && !focus->empty()) {
        for (const auto& b : bound_) {
            const std::string* name = NameOf(b->item.control);
            // Each control with the requested name gets the focus in turn, so the last match keeps
            // it; the request is cleared either way.
            if (name && *name == *focus) SetFocus(b->window);
        }
        focus->clear();
    }
}

bool FormHost::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Id 1003 gives index 3. The sender must be that Bound's window, otherwise the message is left
    // to the caller.
    int index = int(LOWORD(wParam)) - kFirstId;
    if (index < 0 || index >= int(bound_.size()) ||
        bound_[std::size_t(index)]->window != reinterpret_cast<HWND>(lParam))
        return false;
    Bound& b = *bound_[std::size_t(index)];
    WORD code = HIWORD(wParam);
    std::visit(Overloaded{[&](CheckBox* c) {
                              // BS_CHECKBOX does not tick itself, so a click only flips the model,
                              // and the tick follows when the model is synced.
                              if (code == BN_CLICKED) c->SetValue(!c->value);
                          },
                          [&](ComboBox* c) {
                              if (code == CBN_SELCHANGE) {
                                  c->selected = int(SendMessageA(b.window, CB_GETCURSEL, 0, 0));
                                  b.selected = c->selected;
                              }
                          },
                          [&](TextBox* t) {
                              // Text changes caused by Sync are ignored. A change by the user is
                              // copied into the model and into b.text, so the next Sync does not
                              // write it back.
                              if (code == EN_CHANGE && !syncing_) {
                                  t->text = WindowText(b.window);
                                  b.text = t->text;
                                  if (t->onChange) t->onChange();
                              } else if (code == EN_KILLFOCUS && !syncing_ && t->onValidate) {
                                  t->onValidate();
                              } else if (code == EN_SETFOCUS && t->selectOnFocus) {
                                  SendMessageA(b.window, EM_SETSEL, 0, -1);
                              }
                          },
                          [&](OptionButton* o) {
                              // BS_RADIOBUTTON does not set itself either; the model's SetValue
                              // decides.
                              if (code == BN_CLICKED) o->SetValue(true);
                          },
                          [&](Button* c) {
                              if (code == BN_CLICKED) c->Click();
                          },
                          [&](ListBox* l) {
                              // The model and the Bound get the same index, so Sync sends nothing
                              // back.
                              if (code == LBN_SELCHANGE)
                                  b.selected = l->selected =
                                      int(SendMessageA(b.window, LB_GETCURSEL, 0, 0));
                          },
                          [&](const Label& label) {
                              if (code == STN_CLICKED && label.onClick) label.onClick();
                          },
                          [&](const auto&) {}},
               b.item.control);
    // True means the message came from one of the host's controls, whether or not anything was
    // done with it.
    return true;
}

bool FormHost::OnNotify(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    for (const auto& owned : bound_) {
        Bound& b = *owned;
        if (b.window != header->hwndFrom) continue;
        auto* list = std::get_if<CheckList*>(&b.item.control);
        // Any notification from a bound window counts as handled; only a check list's item change
        // outside a sync goes further.
        if (!list || header->code != LVN_ITEMCHANGED || syncing_) return true;
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Changes that do not touch the item state leave the ticks alone.
        if ((change->uChanged & LVIF_STATE) == 0) return true;
        auto i = static_cast<std::size_t>(change->iItem);
        // Rows outside the model's checked vector are ignored. The Bound's tick is updated too, so
        // Sync does not push the same value back.
        if (i < (*list)->checked.size()) {
            bool checked = ListView_GetCheckState(b.window, change->iItem) != 0;
            (*list)->checked[i] = checked;
            if (i < b.checks.size()) b.checks[i] = checked;
        }
        return true;
    }
    return false;
}

bool FormHost::TextColorFor(HWND control, COLORREF& color) const {
    for (const auto& owned : bound_) {
        const Bound& b = *owned;
        if (b.window != control) continue;
        const auto* label = std::get_if<Label>(&b.item.control);
        // Only links and labels with a colour other than 0 get a colour; a link whose colour is 0
        // still gets it, as 0.
        if (!label || (!label->onClick && label->color == 0)) return false;
        color = static_cast<COLORREF>(label->color);
        return true;
    }
    return false;
}

// True only for a label with an onClick handler; other controls and unknown windows give false.
bool FormHost::IsLink(HWND control) const {
    for (const auto& owned : bound_) {
        const Bound& b = *owned;
        if (b.window != control) continue;
        const auto* label = std::get_if<Label>(&b.item.control);
        return label && label->onClick;
    }
    return false;
}

}  // namespace nf
