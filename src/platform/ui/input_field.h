#pragma once

#include <string>
#include <string_view>

#include "platform/engine/entity.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace engine {

// A one-line text entry. A click focuses it; while focused, typed text goes
// to it (EventSystem::TypeText); leaving it ends the edit. Its text label
// shows the text, or the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // The most characters (code points) it takes; 0 for no limit.
  int characterLimit = 0;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  JSON_FIELDS_BEGIN(InputField)
  JSON_BASE(Selectable)
  JSON_FIELD_AS("text", text_)
  JSON_FIELD(textComponent)
  JSON_FIELD(placeholder)
  JSON_FIELD(characterLimit)
  JSON_FIELDS_END

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit) and tells the value listeners.
  void set_text(std::string value);
  void SetTextWithoutNotify(std::string value);

  bool isFocused() const;
  void ActivateInputField();
  // Ends the edit: the focus goes and the end-edit listeners run (only when
  // an edit was under way).
  void DeactivateInputField();
  // Keyboard input while focused.
  void AppendText(std::string_view utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Start() override { Refresh(); }
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
  bool editing_ = false;  // focused since the last end of an edit
};

}  // namespace engine
