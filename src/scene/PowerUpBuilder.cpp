/*
 * Builds the panel on which points are spent on four boosts before an adventure starts, and hands
 * its changing parts to the hub's BasePowerUpManager. Each boost button carries its own script,
 * which takes its presses, while the back and start buttons call the manager directly. The manager
 * must already exist when Build runs, because its fields are filled here.
 */
#include "scene/PowerUpBuilder.h"

#include <string>

#include "core/TotalManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/BasePowerUpButtonScript.h"
#include "run/BasePowerUpManager.h"
#include "scene/Look.h"

namespace mino {

namespace {
using Type = BasePowerUpButtonScript::BasePowerUpType;

struct Boost {
  Type type;
  const char* name;
  const char* sprite;
};
// The order is fixed by Build, which stores entries 0 to 3 as the manager's mana, hp, exp and
// evasion buttons. Moving a row would put a button under the wrong field, and a new row also needs
// the loop and the array there to grow.
constexpr Boost kBoosts[] = {
    {Type::mana, "button_mana", "mana"},
    {Type::hp, "button_hp", "heart"},
    {Type::exp, "button_exp", "exp"},
    {Type::evasion, "button_evasion", "evasion"},
};

// Makes one boost's button from its table row. The text beside the icon starts empty and is kept
// in the script as textViewer.
BasePowerUpButtonScript* BoostButton(Node* panel, const Boost& b, float y) {
  Node* n = look::Panel(panel, b.name, {0, y}, {820, 200}, look::frame, 28, look::frameOutline, 4);
  look::Bevel(n);
  auto* button = n->AddBehaviour<BasePowerUpButtonScript>();
  button->basePowerUpType = b.type;
  button->thisButton = n;
  look::Icon(n, "icon", {-320, 0}, 110, b.sprite);
  button->textViewer = look::Text(n, "textViewer", {70, 0}, {620, 170}, "", 44, look::textMain);
  button->textViewer->label().align = Label::Align::left;
  n->button().onClick.Subscribe([button] { button->OnClickThis(); });
  n->button().refusedHint = "SP가 부족합니다.";
  return button;
}
}  // namespace

void PowerUpBuilder::Build(TotalManager& hub, Node* screens) {
  BasePowerUpManager& m = *hub.basePowerManager;
  Node* panel = screens->AddChild("basePowerUpPanel");
  panel->setSizeDelta(Camera::screenSize);
  panel->image().color = look::Over(Color::Rgb(0x000000, 0.4f), look::background);
  panel->image().raycastTarget = true;
  const Style& style = look::style();
  // The shadow is given the panel's own colour as its backdrop, so that colour has to be set
  // before this line. The box comes afterwards and is drawn over the shadow.
  look::Shadow(panel, "box.shadow", {0, 0}, {940, 1480}, style.radius.panel, panel->image().color);
  Node* box = look::Panel(panel, "box", {0, 0}, {940, 1480}, look::panel, style.radius.panel, look::frameOutline,
                          style.outline.panel);
  look::ShadowedText(box, "title", {0, 640}, {860, 110}, "기본 강화", style.type.heading, look::textMain);
  Node* sp = box->AddChild("sp");
  sp->setLocalPosition({-190, 525, 0});
  sp->setSizeDelta({90, 90});
  sp->image().sprite = "sp";
  m.pointTextViewer = look::Text(box, "pointTextViewer", {40, 525}, {420, 90}, "", 58, look::textGold, true);
  look::Text(box, "refillNote", {0, 440}, {860, 56}, "포인트는 모험을 시작할 때마다 다시 채워집니다.", style.type.small,
             look::textMuted);
  BasePowerUpButtonScript* buttons[4];
  // The buttons land at y 290, 60, -170 and -400; at 200 high they leave gaps of 30, and the last
  // ends at -500, above the bottom buttons' top edge at -550.
  for (int i = 0; i < 4; ++i) buttons[i] = BoostButton(box, kBoosts[i], 290 - 230 * static_cast<float>(i));
  m.button_mana = buttons[0];
  m.button_hp = buttons[1];
  m.button_exp = buttons[2];
  m.button_evasion = buttons[3];
  // The lambdas below copy this pointer; capturing `m` by value would copy the manager itself.
  BasePowerUpManager* manager = &m;
  Node* back = look::Panel(box, "backButton", {-240, -610}, {300, 120}, look::frame, style.radius.button,
                           look::frameOutline, style.outline.panel);
  look::Bevel(back);
  look::Text(back, "label", {}, {300, 120}, "뒤로", 54, look::textMain, true);
  back->button().onClick.Subscribe([manager] { manager->OnBackButtonClick(); });
  Node* close = look::Panel(box, "closeButton", {170, -610}, {440, 120}, look::frame, style.radius.button,
                            style.palette.accent, style.outline.panel);
  look::Bevel(close);
  look::Text(close, "label", {}, {440, 120}, "모험 시작", 54, look::textMain, true);
  close->button().onClick.Subscribe([manager] { manager->OnCloseButtonClick(); });
  m.basePowerUpPanel = panel;
  // Hidden last, once the manager holds the panel as basePowerUpPanel and can bring it up.
  panel->SetActive(false);
}

}  // namespace mino
