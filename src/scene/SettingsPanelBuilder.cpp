#include "scene/SettingsPanelBuilder.h"

#include <initializer_list>
#include <string>

#include "battle/StageManager.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "run/QuitConfirmScript.h"
#include "run/SettingsData.h"
#include "run/SettingsManager.h"
#include "scene/Look.h"

namespace mino {

namespace {
constexpr float kTouch = 120;  // the smallest control, interface units
constexpr float kRowLabelX = -275;  // clear of each row's first control
constexpr Vec2 kRowLabelSize{330, kTouch};
constexpr Vec2 kMenuGear{420, 840};
constexpr Vec2 kBattleGear{-336, 896};  // in the top bar, beside the way home

// Returns the panel node without any click handler; the caller subscribes its own. The label fills
// the whole button, so its text is centred on it.
Node* Button(Node* parent, std::string name, Vec2 pos, Vec2 size, std::string_view text, float fontSize = 52) {
  Node* b = look::Panel(parent, std::move(name), pos, size, look::frame, 26, look::frameOutline, 4);
  // The result is dropped: the call is made for its effect on the node, so that it is a button
  // even before a caller subscribes.
  b->button();
  look::Text(b, "label", {0, 0}, size, text, fontSize, look::textMain, true);
  return b;
}

// A button with a sign drawn as bars (the text fonts have no minus or cross): each bar is
// rotated by the given degrees about the button's centre.
Node* SignButton(Node* parent, std::string name, Vec2 pos, std::initializer_list<float> bars) {
  Node* b = look::Panel(parent, std::move(name), pos, {kTouch, kTouch}, look::frame, 26, look::frameOutline, 4);
  b->button();
  for (float degrees : bars) {
    Node* bar = look::Panel(b, "bar", {0, 0}, {52, 12}, look::textMain, 6);
    bar->setRotation(degrees);
  }
  return b;
}

// A full-screen node that swallows every press meant for what lies under it and dims it, so the
// panel over it reads as the one thing in front (as the deck view does). Its blend costs a
// software renderer a few ms a frame, only while a panel is open.
Node* Catcher(Node* parent, std::string name) {
  Node* n = parent->AddChild(std::move(name));
  n->setSizeDelta(Camera::screenSize);
  n->image().color = Color::Rgb(0x0B0A10, 0.72f);
  n->image().raycastTarget = true;
  return n;
}

// Both gears are made here and differ only in parent and position; each opens the same panel.
Node* Gear(Node* parent, Vec2 pos, SettingsManager& settings) {
  Node* gear = look::Panel(parent, "settingsButton", pos, {kTouch, kTouch}, look::frame, 26, look::frameOutline, 4);
  gear->button().onClick.Subscribe([&settings] { settings.OpenPanel(); });
  Node* icon = gear->AddChild("icon");
  icon->setSizeDelta({76, 76});
  icon->image().sprite = "settings";
  return gear;
}

// The label is centred at -230 and 420 wide, so its left-aligned text starts at x -440. In a
// volume row the minus button begins at x -100, which leaves about 340 units for the text.
void RowLabel(Node* box, float y, std::string_view text) {
  Node* n = look::Text(box, "rowLabel", {kRowLabelX, y}, kRowLabelSize, text, 50, look::textMain, true);
  n->label().align = Label::Align::left;
}

// − [bar with its percent] +
void VolumeRow(Node* box, std::string name, float y, std::string_view text, Label*& value, Image*& bar,
               SettingsManager& settings, void (SettingsManager::*step)(int)) {
  RowLabel(box, y, text);
  Node* minus = SignButton(box, name + "Down", {-40, y}, {0});
  // The track covers x 30 to 290. The minus button ends at 20 and the plus button starts at 300,
  // so a gap of 10 stays on each side.
  Node* track = look::Panel(box, name + "Track", {160, y}, {260, 64}, look::boardInner, 32, look::panelOutline, 3);
  Node* fill = look::Panel(track, "fill", {0, 0}, {260, 64}, look::frameOutline, 32);
  // The value and bar parameters are references to pointers, so these assignments set the
  // manager's own fields. The fill is created before the text, which keeps the percent readable
  // over it.
  bar = &fill->image();
  value = &look::Text(track, "value", {0, 0}, {260, 64}, "", 40, look::textMain, true)->label();
  Node* plus = SignButton(box, name + "Up", {360, y}, {0, 90});
  // The member pointer lets one function serve both music and sound. The handler copies it,
  // because the parameter is gone by the time of a click.
  minus->button().onClick.Subscribe([&settings, step] { (settings.*step)(-1); });
  plus->button().onClick.Subscribe([&settings, step] { (settings.*step)(+1); });
}

// Unlike a volume row, this also hands the button node to the manager. The value text starts empty
// and is left for the manager to fill in.
void SwitchRow(Node* box, std::string name, float y, std::string_view text, Node*& button, Label*& value,
               SettingsManager& settings, void (SettingsManager::*toggle)()) {
  RowLabel(box, y, text);
  button = look::Panel(box, std::move(name), {250, y}, {340, kTouch}, look::frame, 26, look::frameOutline, 4);
  button->button().onClick.Subscribe([&settings, toggle] { (settings.*toggle)(); });
  value = &look::Text(button, "value", {0, 0}, {340, kTouch}, "", 52, look::textGold, true)->label();
}

void BuildSettingsPanel(SettingsManager& s, Node* overlay) {
  // The root is the catcher, not the visible box, so one active flag controls both the window and
  // the blocking of presses behind it.
  s.panel = Catcher(overlay, "settingsPanel");
  Node* box = look::Panel(s.panel, "box", {0, 0}, {980, 1440}, look::panel, 36, look::frameOutline, 5);
  look::ShadowedText(box, "title", {0, 610}, {700, 130}, "설정", 84, look::textMain);
  Node* close = SignButton(box, "closeButton", {400, 620}, {45, -45});
  close->button().onClick.Subscribe([&s] { s.ClosePanel(); });

  VolumeRow(box, "music", 420, "배경음악", s.musicValueViewer, s.musicBar, s, &SettingsManager::OnMusicStep);
  VolumeRow(box, "sound", 250, "효과음", s.soundValueViewer, s.soundBar, s, &SettingsManager::OnSoundStep);

  RowLabel(box, 80, "게임 속도");
  // Buttons and speeds are paired by index, so SettingsData::speeds needs at least as many entries
  // as speedButtons. Button 1 is centred at 20 + 170 = 190; at 150 wide, neighbours are 20 apart.
  for (size_t i = 0; i < s.speedButtons.size(); ++i) {
    const int speed = SettingsData::speeds[i];
    Node* b = Button(box, "speed" + std::to_string(speed), {20 + 170 * static_cast<float>(i), 80}, {150, kTouch},
                     std::to_string(speed) + "×", 52);
    // The speed is captured by value, so each button keeps its own number after the loop has moved
    // on.
    b->button().onClick.Subscribe([&s, speed] { s.OnSpeedSelected(speed); });
    s.speedButtons[i] = b;
  }

  SwitchRow(box, "shakeButton", -90, "화면 흔들림", s.shakeButton, s.shakeValueViewer, s, &SettingsManager::OnShakeToggled);
  SwitchRow(box, "flashButton", -260, "화면 번쩍임", s.flashButton, s.flashValueViewer, s, &SettingsManager::OnFlashToggled);
  look::Text(box, "flashHint", {0, -360}, {900, 60}, "빛 깜빡임에 민감하다면 꺼 두세요", 38, look::textMuted);

  Node* done = Button(box, "doneButton", {0, -570}, {440, 140}, "닫기", 56);
  done->button().onClick.Subscribe([&s] { s.ClosePanel(); });
  s.panel->SetActive(false);
}

// A question over everything with a yes and a no; returns the yes button for its caller to wire.
Node* BuildQuestion(QuitConfirmScript& q, std::string name, std::string_view question, std::string_view yes,
                    std::string_view no) {
  q.box = Catcher(&q.node(), std::move(name));
  Node* box = look::Panel(q.box, "box", {0, 0}, {860, 500}, look::panel, 32, look::frameOutline, 5);
  look::Text(box, "question", {0, 100}, {780, 180}, question, 60, look::textMain, true);
  Node* confirm = Button(box, "quitButton", {-190, -130}, {320, 130}, yes, 52);
  Node* cancel = Button(box, "cancelButton", {190, -130}, {320, 130}, no, 52);
  cancel->button().onClick.Subscribe([&q] { q.Close(); });
  q.box->SetActive(false);
  return confirm;
}

void BuildQuitConfirm(QuitConfirmScript& q) {
  Node* quit = BuildQuestion(q, "quitConfirm", "게임을 종료할까요?", "종료", "취소");
  quit->button().onClick.Subscribe([&q] { q.OnQuitConfirmed(); });
}

// The battle's way home asks first: the floor would start again at its first turn.
void BuildLeaveBattleConfirm(QuitConfirmScript& q, StageManager& stage) {
  Node* leave = BuildQuestion(q, "leaveBattleConfirm", "전투를 그만두고\n메뉴로 돌아갈까요?", "그만두기", "계속하기");
  leave->button().onClick.Subscribe([&q, &stage] {
    q.Close();
    stage.OnReturnToMenuButtonClick();
  });
  // Asked only when the way home may be taken now (not in a lost battle's last frame).
  stage.menuToggleButton->button().onClick.Subscribe([&q, &stage] {
    if (stage.ToggleUsable()) q.Open();
  });
}
}  // namespace

void SettingsPanelBuilder::Build(Node* managers, Node* overlay, Node* menuPage, Node* battleScreen,
                                 StageManager& stage, VolumeMixer* mixer) {
  auto* settings = managers->AddChild("settingsManager")->AddBehaviour<SettingsManager>();
  settings->mixer = mixer;
  BuildSettingsPanel(*settings, overlay);
  // The question is over the panel: Esc asks it from anywhere.
  auto* quit = overlay->AddChild("quitConfirmer")->AddBehaviour<QuitConfirmScript>();
  BuildQuitConfirm(*quit);
  settings->quitConfirm = quit;
  auto* leave = overlay->AddChild("leaveBattleConfirmer")->AddBehaviour<QuitConfirmScript>();
  BuildLeaveBattleConfirm(*leave, stage);
  settings->leaveBattleConfirm = leave;
  settings->gears = {Gear(menuPage, kMenuGear, *settings), Gear(battleScreen, kBattleGear, *settings)};
}

}  // namespace mino
