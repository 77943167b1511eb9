/*
 * Builds the privacy form in code, keeps the answers in memory while it is open and writes them to
 * the preferences on closing. Build makes the nodes and a Toggle record for each section with an
 * id. A change of age or toggle runs Refresh, which applies the age rule, shows or hides rows and
 * has Layout stack what is left. ScrollArea moves the same content node within the height that
 * Layout sets. A static shower puts the form on the scene's dialog controller and remembers it
 * weakly.
 */
#include "shell/ConsentPelkDialog.h"

#include <algorithm>
#include <cmath>

#include "data/CPlayerPrefs.h"
#include "platform/scene/Button.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Image.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "platform/services/Browser.h"
#include "shell/DialogController.h"
#include "shell/DialogTemplates.h"
#include "shell/KeyFocus.h"
#include "shell/UiKit.h"

using engine::Node;
using engine::Vec2;
namespace Palette = UiKit::Palette;
namespace FontSize = UiKit::FontSize;

namespace {

constexpr const char* kAdsSection = "Iklan";
constexpr float kPanelWidth = 980;
constexpr float kPanelHeight = 1600;
constexpr float kAreaHeight = 1060;
const engine::Color kAreaColor = engine::Color::Hex(0xf4ead6);
constexpr float kInner = 860;

Node* Place(Node* node, Vec2 at) {
    node->localPosition = {at.x, at.y, 0};
    return node;
}

}  // namespace

namespace {

// CanShow has to hold before Show is called, because Show uses the controller and the dialog root
// without checking them again.
class DialogShower : public ConsentFormShower {
  public:
    bool CanShow() const override {
        return DialogController::instance && Node::FindWithTag(DialogController::kDialogRootTag);
    }
    void Show(const ConsentForm& form, std::function<void()> onClosed) override {
        ConsentPelkDialog* dialog =
            ConsentPelkDialog::Build(Node::FindWithTag(DialogController::kDialogRootTag), form);
        // The reference is weak, so IsOpen and Open report nothing once the dialog is gone,
        // without a reset here.
        open = dialog;
        dialog->onClosed = std::move(onClosed);
        // STACK hides a dialog already in front instead of closing it, so that it can come back
        // after the form.
        DialogController::instance->ShowDialog(dialog, DialogShow::STACK);
    }
    bool IsOpen() const override { return open.Get() != nullptr; }

    engine::Weak<ConsentPelkDialog> open;
};

DialogShower& TheShower() {
    // One shower lives for the rest of the program, so the reference handed out by Shower stays
    // valid across scenes.
    static DialogShower shower;
    return shower;
}

}  // namespace

ConsentFormShower& ConsentPelkDialog::Shower() {
    return TheShower();
}

ConsentPelkDialog* ConsentPelkDialog::Open() {
    return TheShower().open.Get();
}

ConsentPelkDialog* ConsentPelkDialog::Build(Node* parent, const Form& form) {
    Node* root = DialogTemplates::Root(parent, "ConsentDialog");
    auto* dialog = root->AddComponent<ConsentPelkDialog>();
    dialog->enableAd = false;      // no ad before the player has answered
    dialog->enableEscape = false;  // the answers are needed to go on
    dialog->_ageLabels = form.ageLabels;
    Node* panel = DialogTemplates::Frame(root, dialog, "Privasi", {kPanelWidth, kPanelHeight});
    // Positions are measured from the panel's centre: the top edge is at 1600 / 2 = 800 and the
    // age row at 660.
    float top = kPanelHeight / 2;

    UiKit::MakeText(panel, "Usiamu", FontSize::Body, Palette::Ink, true, {-kInner / 2 + 140, top - 140});
    Node* age = Place(Node::Create("AgeList", panel), {140, top - 140});
    age->size = {560, 100};
    // The plate is a child, so that the focus ring shows round it rather than over it.
    auto* hit = age->AddComponent<engine::Image>();
    // The transparent image is there to take the taps; the visible plate has its raycasts off so
    // that it does not take them instead.
    hit->color = engine::Color::Clear();
    hit->raycastTarget = true;
    UiKit::MakeShape(age, "Plate", engine::ImageShape::RoundedRect, {}, age->size, engine::Color::White(), 24)
        ->raycastTarget = false;
    engine::Text* caption = UiKit::MakeText(age, "", FontSize::Small, Palette::Ink, true, {-20, 0}, 480);
    UiKit::MakeText(age, "v", FontSize::Small, Palette::InkSoft, true, {245, 0});
    dialog->ageList = age->AddComponent<engine::Dropdown>();
    dialog->ageList->options = form.ageLabels;
    dialog->ageList->captionText = caption;
    dialog->ageList->optionHeight = 92;
    dialog->ageList->optionStyle.size = FontSize::Small;
    dialog->ageList->optionTextColor = Palette::Ink;
    dialog->ageList->onValueChanged.Add([dialog](int) { dialog->Refresh(); });
    dialog->ageList->SetValueWithoutNotify(0);                 // the caption shows the first label at once
    age->AddComponent<UiKit::PressScale>()->pressedScale = 1;  // Tab reaches it, Enter opens the list

    // Until an age is chosen, the only thing to read is what to do first.
    dialog->ageHint = UiKit::MakeText(panel, "Pilih usiamu dulu untuk melihat pilihan privasi.",
                                      FontSize::Body, Palette::InkSoft, false, {0, top - 420}, kInner)
                          ->GetNode();
    // The scrolling area of the sections and links.
    Node* area = Place(Node::Create("ConsentArea", panel), {0, top - 230 - kAreaHeight / 2});
    area->size = {kInner + 40, kAreaHeight};
    area->AddComponent<engine::RectMask>();
    auto* catcher = area->AddComponent<engine::Image>();
    catcher->color = kAreaColor;
    Node* content = Node::Create("Content", area);
    dialog->content = content;
    // Rows go down from y = 0 into negative values, so -y is the height used so far.
    float y = 0;
    for (const Section& section : form.sections) {
        Node* row = Node::Create(section.id.empty() ? "ButtonSection" : "Section_" + section.id, content);
        engine::Text* title = UiKit::MakeText(row, section.title, FontSize::Body, Palette::Ink, true, {},
                                              kInner - 200, engine::TextAlign::Left);
        engine::Text* body = UiKit::MakeText(row, section.description, FontSize::Small, Palette::InkSoft,
                                             false, {}, kInner, engine::TextAlign::Left);
        // A node's position is its centre, hence the halves: a title 50 high and a body 90 high
        // sit at -25 and -111, and the row is 50 + 16 + 90 = 156 high.
        float titleH = title->GetWrappedHeight(), bodyH = body->GetWrappedHeight();
        Place(title->GetNode(), {-100, -titleH / 2});
        Place(body->GetNode(), {0, -titleH - 16 - bodyH / 2});
        float rowH = titleH + 16 + bodyH;
        // A section without an id is a button: it has no answer to store and gets no Toggle. The
        // button's centre is 70 below the text and half its height is 52, which leaves 18 free of
        // the 140 added to the row.
        if (section.id.empty()) {
            Node* button = UiKit::MakeButton(row, section.buttonLabel, {460, 104},
                                             UiKit::ButtonStyle::Secondary, section.onClick, "SectionButton");
            Place(button, {kInner / 2 - 230, -rowH - 70});
            rowH += 140;
        } else {
            Node* toggle = UiKit::MakeToggle(row, UiKit::Icon::Check, 104, "Toggle");
            Place(toggle, {kInner / 2 - 60, -titleH / 2});
            // The values follow the order of the struct's fields, so a field added in the middle
            // of Toggle must be added here as well.
            Toggle t{section.id, section.initialValue, section.initialValue, false,
                     row,        toggle->Find("On"),   toggle->Find("Off")};
            // 0 means that no answer is stored and keeps the form's initial value; a stored 2
            // gives on, another value off.
            int stored = CPlayerPrefs::GetInt(std::string("GDPR_") + section.id, 0);
            if (stored != 0)
                t.on = t.saved = stored == kToggleOn;
            // The handler keeps a copy of the id and looks the toggle up on each tap. A pointer
            // into _toggles would dangle when the vector grows, and the section belongs to the
            // caller's form.
            std::string id = section.id;
            toggle->GetComponent<engine::Button>()->onClick.Add([dialog, id] {
                if (Toggle* found = dialog->Find(id))
                    dialog->SetToggle(id, !found->on);
            });
            dialog->_toggles.push_back(t);
        }
        Place(row, {0, y});
        row->size = {kInner, rowH};
        y -= rowH + 60;
    }
    UiKit::MakeText(content, "Kebijakan privasi layanan yang kami gunakan:", FontSize::Small, Palette::Ink,
                    true, {0, y - 30}, kInner, engine::TextAlign::Left)
        ->GetNode()
        ->name = "LinksTitle";
    y -= 100;
    for (const std::string& link : form.links) {
        // A repeated address gets one row, at the place where it first appears.
        if (std::find(dialog->_links.begin(), dialog->_links.end(), link) != dialog->_links.end())
            continue;
        dialog->_links.push_back(link);
        // The address is a child of the tappable row, so that the focus ring shows under it.
        Node* node = Place(Node::Create("Link", content), {0, y - 30});
        node->size = {kInner, 72};
        UiKit::MakeShape(node, "Plate", engine::ImageShape::RoundedRect, {}, node->size, kAreaColor, 20)
            ->raycastTarget = false;
        UiKit::MakeText(node, link, 32, Palette::SecondaryDark, false, {}, kInner, engine::TextAlign::Left);
        auto* linkHit = node->AddComponent<engine::Image>();
        linkHit->color = engine::Color::Clear();
        linkHit->raycastTarget = true;
        node->AddComponent<engine::Button>()->onClick.Add(
            [link] { engine::Browser::Current().OpenURL(link); });
        node->AddComponent<UiKit::PressScale>()->pressedScale = 1;  // reached by Tab too
        y -= 84;
    }
    auto* scroll = area->AddComponent<ScrollArea>();
    scroll->content = content;
    scroll->contentHeight = -y;
    // The content starts 30 below the area's top edge, at 1060 / 2 - 30 = 500, which is also the
    // upper limit that ScrollArea works out for itself.
    content->localPosition = {0, kAreaHeight / 2 - 30, 0};

    dialog->closeButton = UiKit::MakeButton(
        panel, "Simpan", {520, 124}, UiKit::ButtonStyle::Primary, [dialog] { dialog->Close(); },
        "SaveButton");
    Place(dialog->closeButton, {0, -kPanelHeight / 2 + 110});

    // An age chosen before is shown and fixed.
    int storedAge = CPlayerPrefs::GetInt("AGE_INDEX", 0);
    // The lock has two parts: ChooseAge refuses a change, and the button on the list is disabled
    // against taps. Index 0 means that no age is stored and leaves the list open.
    if (storedAge > 0) {
        dialog->ageList->SetValueWithoutNotify(storedAge);
        dialog->_ageLocked = true;
        if (auto* button = age->GetComponent<engine::Button>())
            button->interactable = false;
    }
    dialog->Refresh();
    return dialog;
}

void ConsentPelkDialog::Start() {
    PelkDialog::Start();
    Refresh();
}

int ConsentPelkDialog::AgeIndex() const {
    return ageList ? ageList->GetValue() : 0;
}

void ConsentPelkDialog::ChooseAge(int index) {
    if (!_ageLocked && ageList)
        ageList->SetValue(index);
}

// The pointer holds until _toggles grows, which happens only while Build runs.
ConsentPelkDialog::Toggle* ConsentPelkDialog::Find(const std::string& id) {
    for (Toggle& t : _toggles)
        if (t.id == id)
            return &t;
    return nullptr;
}

bool ConsentPelkDialog::ToggleState(const std::string& id) const {
    for (const Toggle& t : _toggles)
        if (t.id == id)
            return t.on;
    return false;
}

void ConsentPelkDialog::SetToggle(const std::string& id, bool on) {
    Toggle* t = Find(id);
    if (!t)
        return;
    // Index 0 is refused as well, so this toggle cannot be switched on before an age is chosen.
    if (t->id == kAdsSection && AgeIndex() <= 3)
        on = false;  // children never get personalised ads
    t->on = on;
    Refresh();
}

// Brings toggles and nodes into line with the age. A second run with the same age changes nothing,
// so it can be called after any change.
void ConsentPelkDialog::Refresh() {
    int age = AgeIndex();
    bool chosen = age > 0;
    // The parent is the masked area, so its background goes away together with the rows.
    if (content)
        content->GetParent()->SetActive(chosen);
    if (ageHint)
        ageHint->SetActive(!chosen);
    if (closeButton) {
        if (auto* button = closeButton->GetComponent<engine::Button>())
            button->interactable = chosen;
        if (auto* label = UiKit::ButtonLabel(closeButton))
            label->color = chosen ? Palette::OnDark : engine::Color::Hex(0xffffff, 0.5f);
        closeButton->SetLocalScale(1);
    }
    // Going from age index 5 to 2 forces the ads toggle off and hides its row; back at 5, forced
    // is still set and on returns to saved. Taps do not change saved, so what comes back is the
    // stored or initial answer, not the last tap.
    for (Toggle& t : _toggles) {
        if (t.id == kAdsSection && age <= 3) {
            t.on = false;
            t.forced = true;
            t.row->SetActive(false);
        } else {
            // Without the test for forced, each Refresh would undo the player's own taps.
            if (t.forced)
                t.on = t.saved;
            t.forced = false;
            if (t.row)
                t.row->SetActive(true);
        }
        if (t.onNode)
            t.onNode->SetActive(t.on);
        if (t.offNode)
            t.offNode->SetActive(!t.on);
    }
    // Comes after the rows are shown or hidden, because Layout skips inactive children.
    Layout();
}

// Walks the children in the order Build made them and tells them apart by node name, so renaming a
// node there drops it from the layout. The steps of 60, 100 and 84 repeat those of Build and must
// change with them.
void ConsentPelkDialog::Layout() {
    // Everything below a hidden row moves up, the links too, and the scroll ends at the last link.
    if (!content)
        return;
    float y = 0;
    for (const auto& owned : content->GetChildren()) {
        Node* child = owned.get();
        if (!child->IsActiveSelf())
            continue;
        // rfind with position 0 matches only at the start of the name: "Section_Iklan" passes,
        // while "ButtonSection" needs the second test.
        if (child->name.rfind("Section", 0) == 0 || child->name == "ButtonSection") {
            child->localPosition.y = y;
            y -= child->size.y + 60;
        } else if (child->name == "LinksTitle") {
            child->localPosition.y = y - 30;
            y -= 100;
        } else if (child->name == "Link") {
            child->localPosition.y = y - 30;
            y -= 84;
        }
    }
    // Two visible rows of 156, the title and three links give 2 * 216 + 100 + 3 * 84 = 784.
    if (auto* scroll = content->GetParent()->GetComponent<ScrollArea>())
        scroll->contentHeight = -y;
}

void ConsentPelkDialog::Close() {
    // The save button is not the only way in, since the dialog controller calls Close too;
    // CanClose keeps the form up until an age is chosen.
    if (!IsShowing() || !CanClose())
        return;
    int age = AgeIndex();
    CPlayerPrefs::SetInt("AGE_INDEX", age);
    // An index beyond the labels stores an empty text rather than reading past the end of the
    // vector.
    CPlayerPrefs::SetString("AGE_TEXT", age < static_cast<int>(_ageLabels.size()) ? _ageLabels[age] : "");
    for (const Toggle& t : _toggles)
        CPlayerPrefs::SetInt(std::string("GDPR_") + t.id, t.on ? kToggleOn : kToggleOff);
    // Stored before the dialog closes and onClosed runs, so the callback can already read the new
    // answers.
    CPlayerPrefs::Save();
    PelkDialog::Close();
    if (onClosed) {
        // Moved to a local and cleared first, so the callback runs once and may set onClosed again
        // without destroying the function being run.
        auto done = std::move(onClosed);
        onClosed = nullptr;
        done();
    }
}

// Handles the wheel and keys first, then a newly focused button, then dragging. All three clamp to
// the same limits, so none can push the content out of range.
void ScrollArea::Update() {
    if (!content)
        return;
    engine::Input& input = engine::Engine::Current().input;
    Node* area = GetNode();
    engine::Vec2 pointer = input.GetPointerCanvas();
    engine::Vec3 local = area->InverseTransformPoint(input.GetPointerWorld());
    bool inside = std::abs(local.x) <= area->size.x / 2 && std::abs(local.y) <= area->size.y / 2;
    // The mouse wheel and Page Up / Page Down scroll it too.
    float scrolled = 0;
    for (int key : input.GetKeysDown()) {
        scrolled += key == engine::kKeyWheelUp     ? -kWheelStep
                    : key == engine::kKeyWheelDown ? kWheelStep
                    : key == engine::kKeyPageUp    ? -area->size.y * 0.8f
                    : key == engine::kKeyPageDown  ? area->size.y * 0.8f
                                                   : 0;
    }
    // A larger y shows lower content. An area 1060 high with content 1400 high gives top 500 and
    // bottom 1400 - 530 + 30 = 900. Content that fits would put bottom above top; max makes them
    // equal, because clamp needs its low limit not to exceed the high one.
    float top = area->size.y / 2 - 30;
    float bottom = std::max(top, contentHeight - area->size.y / 2 + 30);
    if (scrolled != 0)
        content->localPosition.y = std::clamp(content->localPosition.y + scrolled, top, bottom);
    ShowFocused(top, bottom);
    // A drag has to begin inside the area but goes on outside it until the pointer is released.
    if (input.GetPointerDown() && inside) {
        _dragging = true;
        _lastY = pointer.y;
    } else if (!input.GetPointer()) {
        _dragging = false;
    }
    if (!_dragging)
        return;
    content->localPosition.y = std::clamp(content->localPosition.y + (pointer.y - _lastY), top, bottom);
    // Updated even when the clamp held the content still, so a drag that turns back at an end
    // moves it at once.
    _lastY = pointer.y;
}

void ScrollArea::ShowFocused(float top, float bottom) {
    const Node* node = KeyFocus::FocusedUnder(content);
    // Only when the focus moves: the wheel may scroll away from it after.
    if (node == _shownFocus)
        return;
    _shownFocus = node;
    if (!node)
        return;
    Node* area = GetNode();
    const float y = area->InverseTransformPoint(node->GetWorldPosition()).y;
    // The 20 is a margin around the node. With room 530, a node 72 high at y = -520 reaches down
    // to -520 - 56 = -576, so the content moves up by 46.
    const float half = node->size.y / 2 + 20, room = area->size.y / 2;
    float shift = 0;
    if (y + half > room)
        shift = room - (y + half);
    else if (y - half < -room)
        shift = -room - (y - half);
    content->localPosition.y = std::clamp(content->localPosition.y + shift, top, bottom);
}
