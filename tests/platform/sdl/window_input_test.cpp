/*
 * Feeds made-up SDL events to a hidden game window and checks what the engine makes of them:
 * clicks, scrolling, key presses, typed text, application notices and, at the end, drawn pixels.
 * The Push helpers only put events into SDL's queue; the engine hears of them once Tick,
 * PumpEvents or Run is called on the window. Positions start as engine screen points and pass
 * through the window's pointer mapping to become SDL coordinates. Button clicks collect in one
 * list on the fixture, which tests compare in order and clear between phases.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/time.h"
#include "platform/sdl/game_window.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_helpers.h"
#include "sdl_fixture.h"

using engine::Vector2;
using sdl_test::ItemNamed;
using sdl_test::PointIn;
using ui_test::OverlayCanvas;
using ui_test::RectSpec;
using ui_test::UiObject;

namespace {

// Records the application notices and the frames in which the back key is down.
struct NoticeRecorder : engine::Component {
  std::vector<std::string> notices;
  std::vector<int64_t> backFrames;
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
  void OnApplicationQuit() override { notices.push_back("quit"); }
  void Update() override {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) backFrames.push_back(engine::Time::frameCount());
  }
};

// Shows a 1080x1920 screen in a 480x480 window. The height limits the scale to 480 / 1920 = 0.25,
// so the picture is 270 pixels wide with a bar of 105 on either side.
class WindowInputTest : public sdl_test::SdlTest {
 protected:
  void SetUp() override {
    eng().SetScreenSize(1080, 1920);
    engine::sdl::WindowOptions options;
    // Wider than the screen's proportions, so that the pointer crosses the
    // bars' offset too.
    options.width = 480;
    options.height = 480;
    options.hidden = true;
    options.vsync = false;
    options.softwareRenderer = true;
    options.sound = false;
    window_ = std::make_unique<engine::sdl::GameWindow>(eng(), options);
    window_->PumpEvents();  // whatever the window said about itself on opening
  }
  void TearDown() override {
    // The window was built on eng(), so it goes before the base class does its own teardown. The
    // SDL runtime is a base member and still alive here.
    window_.reset();
    SdlTest::TearDown();
  }

  engine::sdl::GameWindow& window() { return *window_; }

  engine::Button* MakeButton(engine::Object* parent, const std::string& name, RectSpec spec) {
    engine::Object* o = UiObject(parent, name, spec);
    o->AddComponent<engine::Image>();
    auto* b = o->AddComponent<engine::Button>();
    // The name is captured by value because the parameter is a reference that may be gone by the
    // time of the click. The fixture is captured as a pointer and has to outlive the button's
    // clicks.
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  // The window point over an engine screen point.
  SDL_Point WindowPoint(Vector2 screen) {
    // ToTarget also flips the vertical axis, as SDL counts y downwards: screen point (540, 960)
    // becomes x = 105 + 540 * 0.25 = 240 and y = (1920 - 960) * 0.25 = 240. The cast below drops
    // fractions, which can shift a point by almost one window pixel, or four screen pixels.
    Vector2 p = window().pointerMapping().ToTarget(screen);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  void PushMouse(Uint32 type, SDL_Point p) {
    // SDL_Event is a union, so each branch fills the member that matches the type. SDL_PushEvent
    // copies the event, which is why a local variable will do.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window().window());
      e.motion.x = p.x;
      e.motion.y = p.y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window().window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = p.x;
      e.button.y = p.y;
    }
    SDL_PushEvent(&e);
  }
  // Both halves of the click are queued before the one Tick, so a press and release handled in the
  // same call must still count as a click.
  void Click(Vector2 screen) {
    PushMouse(SDL_MOUSEBUTTONDOWN, WindowPoint(screen));
    PushMouse(SDL_MOUSEBUTTONUP, WindowPoint(screen));
    window().Tick();
  }
  // Builds a fresh draw list each time, so the point follows the current layout. The item is found
  // by name alone: a covered one can still be aimed at, and the click then goes to what lies on
  // top.
  void ClickOn(const std::string& item) { Click(PointIn(ItemNamed(engine::DrawList::Build(), item), 0.5f, 0.5f)); }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window().window());
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window().window());
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }

  std::vector<std::string> clicks;

 private:
  std::unique_ptr<engine::sdl::GameWindow> window_;
};

TEST_F(WindowInputTest, AClickPressesExactlyTheButtonUnderThePointerAndABackdropTakesItsClicks) {
  engine::Object* main = OverlayCanvas("Main");
  MakeButton(main, "A", RectSpec().Pos({-300, 0}).Size({200, 200}));
  MakeButton(main, "B", RectSpec().Pos({300, 0}).Size({200, 200}));
  engine::Object* popup = OverlayCanvas("Popup", "UILayer");
  // Anchors at opposite corners with a size of zero stretch the backdrop over its whole parent.
  // Close is its child, and a press there must reach Close alone.
  engine::Button* backdrop = MakeButton(popup, "Backdrop", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}));
  backdrop->GetComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  MakeButton(backdrop->gameObject(), "Close", RectSpec().Pos({0, -600}).Size({300, 150}));
  popup->SetActive(false);
  window().Tick();

  ClickOn("A");
  ClickOn("B");
  Click({540, 960});  // between them: nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));

  clicks.clear();
  popup->SetActive(true);
  window().Tick();
  ClickOn("B");  // the backdrop lies over it
  ClickOn("Close");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Backdrop", "Close"}));

  // A press in the window's bar (outside the screen) and a press of
  // another mouse button reach nothing.
  clicks.clear();
  popup->SetActive(false);
  window().Tick();
  SDL_Point bar{5, 240};
  PushMouse(SDL_MOUSEBUTTONDOWN, bar);
  PushMouse(SDL_MOUSEBUTTONUP, bar);
  SDL_Event right{};
  right.type = SDL_MOUSEBUTTONDOWN;
  right.button.button = SDL_BUTTON_RIGHT;
  SDL_Point a = WindowPoint(PointIn(ItemNamed(engine::DrawList::Build(), "A"), 0.5f, 0.5f));
  right.button.x = a.x;
  right.button.y = a.y;
  SDL_PushEvent(&right);
  right.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&right);
  window().Tick();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(WindowInputTest, DraggingWithTheMouseScrollsAViewInsteadOfClickingItsRow) {
  engine::Object* main = OverlayCanvas("Main");
  engine::Object* view = UiObject(main, "View", RectSpec().Size({400, 400}));
  view->AddComponent<engine::Image>();
  view->AddComponent<engine::RectMask2D>();
  engine::Object* content =
      UiObject(view, "Content", RectSpec().AnchorMin({0, 1}).AnchorMax({1, 1}).Pivot({0.5f, 1}).Size({0, 2000}));
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  MakeButton(content, "Row", RectSpec().AnchorMin({0.5f, 1}).AnchorMax({0.5f, 1}).Pivot({0.5f, 1}).Size({400, 200}));
  window().Tick();

  Vector2 start = PointIn(ItemNamed(engine::DrawList::Build(), "Row"), 0.5f, 0.5f);
  SDL_Point from = WindowPoint(start);
  PushMouse(SDL_MOUSEBUTTONDOWN, from);
  // SDL's y grows downwards, so subtracting moves the pointer up. Press, five motions and release
  // are all handled in one Tick.
  for (int dy = 10; dy <= 50; dy += 10) PushMouse(SDL_MOUSEMOTION, {from.x, from.y - dy});
  PushMouse(SDL_MOUSEBUTTONUP, {from.x, from.y - 50});
  window().Tick();
  EXPECT_TRUE(clicks.empty()) << "a drag is no click";
  // At this window's scale of a quarter, 10 window pixels are 40 screen
  // pixels: the drag begins at the first motion and the content follows the
  // pointer from there, 40 window pixels up.
  float moved = content->rectTransform()->anchoredPosition().y;
  EXPECT_FLOAT_EQ(moved, 160);

  // Motion without a press moves nothing.
  PushMouse(SDL_MOUSEMOTION, {from.x, from.y - 100});
  window().Tick();
  EXPECT_EQ(content->rectTransform()->anchoredPosition().y, moved);
}

TEST_F(WindowInputTest, KeysAndWindowEventsBecomeTheEngineInputAndNotices) {
  auto* rec = engine::NewObject("Recorder")->AddComponent<NoticeRecorder>();
  window().Tick();

  PushKey(SDLK_ESCAPE);
  window().Tick();
  // Read after the Tick, this is the number of the frame that saw the first press. The repeat uses
  // up the next frame, so the back key falls in backFrame + 2.
  int64_t backFrame = engine::Time::frameCount();
  PushKey(SDLK_ESCAPE, true);  // a held key repeating is no new press
  window().Tick();
  PushKey(SDLK_AC_BACK);  // a phone's back key
  window().Tick();
  EXPECT_EQ(rec->backFrames, (std::vector<int64_t>{backFrame, backFrame + 2}));

  struct Step {
    Uint8 event;
    std::vector<std::string> notices;  // what the engine hears
    bool suspended;
  };
  // The order matters: each step starts from the state the one before left. A notice is due only
  // when that state changes, and suspended follows minimising, not the loss of focus.
  const Step steps[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, {"blur"}, false}, {SDL_WINDOWEVENT_FOCUS_LOST, {}, false},  // no change, no notice
      {SDL_WINDOWEVENT_MINIMIZED, {"pause"}, true},  {SDL_WINDOWEVENT_MINIMIZED, {}, true},
      {SDL_WINDOWEVENT_RESTORED, {"resume"}, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, {"focus"}, false},
      {SDL_WINDOWEVENT_RESTORED, {}, false},  // from maximised: it was not minimised
  };
  for (const Step& s : steps) {
    rec->notices.clear();
    PushWindowEvent(s.event);
    window().PumpEvents();
    EXPECT_EQ(rec->notices, s.notices) << "window event " << int(s.event);
    EXPECT_EQ(window().suspended(), s.suspended) << "window event " << int(s.event);
  }

  // Minimised, the game does not run.
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window().Tick();
  // Read after the Tick that took in the minimise event, so it makes no difference whether that
  // Tick still ran a frame.
  int64_t frames = engine::Time::frameCount();
  window().Tick();
  window().Tick();
  EXPECT_EQ(engine::Time::frameCount(), frames);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  // One Tick both takes in the restore event and runs a frame, hence exactly one more.
  window().Tick();
  EXPECT_EQ(engine::Time::frameCount(), frames + 1);

  rec->notices.clear();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  SDL_PushEvent(&quit);
  window().Tick();
  EXPECT_TRUE(window().quitRequested());
  EXPECT_EQ(rec->notices, (std::vector<std::string>{"quit"})) << "closing is one quit notice";
}

TEST_F(WindowInputTest, TypingReachesTheFocusedFieldOnly) {
  engine::Object* main = OverlayCanvas("Main");
  engine::Object* o = UiObject(main, "Field", RectSpec().Size({600, 120}));
  o->AddComponent<engine::Image>();
  auto* text = UiObject(o, "Text", RectSpec().Size({600, 120}))->AddComponent<engine::Text>();
  auto* field = o->AddComponent<engine::InputField>();
  field->textComponent = text;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  window().Tick();
  auto type = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    SDL_PushEvent(&e);
  };

  // Typed while no field has the focus. Were it kept, it would turn up in the text that onEndEdit
  // reports below.
  type("lost");
  window().Tick();
  ClickOn("Field");
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(SDL_IsTextInputActive()) << "typing is on while a field has the focus";
  type("Ab");
  type("é");
  // The accented letter takes two bytes in UTF-8, and this one backspace has to remove both to
  // leave exactly "Ab". Return then ends the edit, which also switches text input off.
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_RETURN);
  window().Tick();
  EXPECT_EQ(ended, (std::vector<std::string>{"Ab"}));
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowInputTest, TheLoopRunsFramesAndDrawsUntilTheWindowCloses) {
  // Closes the window from inside the game after a few frames.
  struct Closer : engine::Component {
    int frames = 0;
    void Update() override {
      // The quit event is only queued here, in the middle of the third frame. The loop must take
      // it in before a fourth Update, or frames would end at 4.
      if (++frames == 3) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    }
  };
  engine::Object* main = OverlayCanvas("Main");
  UiObject(main, "Red", RectSpec().AnchorMin({0, 0}).AnchorMax({1, 1}).Size({0, 0}))
      ->AddComponent<engine::Image>()
      ->color = {1, 0, 0, 1};
  auto* closer = engine::NewObject("Closer")->AddComponent<Closer>();
  auto* rec = engine::NewObject("Recorder")->AddComponent<NoticeRecorder>();
  // Run returns only once the window is asked to close, so the test relies on Closer to end it.
  window().Run();
  EXPECT_EQ(closer->frames, 3);
  EXPECT_EQ(rec->notices, (std::vector<std::string>{"quit"}));

  // What the window shows: the screen in the middle, bars on both sides.
  auto png = sdl_test::ArtefactPath("window_frame.png");
  window().SavePng(png);
  std::cout << "screenshot: " << png.string() << std::endl;
  engine::sdl::ScreenMapping m = window().mapping();
  EXPECT_EQ(m.viewport(), (engine::sdl::PixelRect{105, 0, 270, 480}));
  auto pixel = [&](int x, int y) {
    Uint8 rgba[4];
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(window().renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0) << SDL_GetError();
    return engine::sdl::Rgba8{rgba[0], rgba[1], rgba[2], rgba[3]};
  };
  // The picture covers x from 105 to 374, so 240 lies inside it, 50 in the left bar and 430 in the
  // right one.
  EXPECT_TRUE(sdl_test::Near(pixel(240, 240), sdl_test::Expected({1, 0, 0, 1})));
  EXPECT_TRUE(sdl_test::Near(pixel(50, 240), sdl_test::Expected({0, 0, 0, 1})));
  EXPECT_TRUE(sdl_test::Near(pixel(430, 240), sdl_test::Expected({0, 0, 0, 1})));
}

}  // namespace
