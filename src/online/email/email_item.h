/*
 * Holds what a mail row needs: widget references, one icon per kind and two x positions as JSON
 * fields, plus the mail and controller handed over at run time through Init. The same mail object
 * is shared with whoever passed it in, so a change to it shows here only after another UpdateUI.
 */
#pragma once

#include <memory>

#include "online/email/email_data.h"
#include "platform/engine/entity.h"
#include "platform/graphics/sprite.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class EmailController;

// One row of the mail list: sender, title, time and the kind's icon; a
// selected row slides right.
class EmailItem : public engine::Component {
 public:
  // Anchored x the row slides to when selected; UnSelect puts it back to unSelectPosX at once,
  // without a slide.
  float selectPosX = 13;
  float unSelectPosX = 0;
  engine::Ref<engine::Object> imgSelect;
  engine::Ref<engine::Object> imgUnSelect;
  // The object that is moved sideways; without it selection still swaps the two images.
  engine::Ref<engine::Object> root;
  engine::Ref<engine::Button> btnSelect;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtSender;
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Text> txtSender2;
  engine::Ref<engine::Text> txtTime2;
  engine::Ref<engine::Text> txtTitle;
  std::shared_ptr<const engine::Sprite> emailNormal;
  std::shared_ptr<const engine::Sprite> emailImportant;
  std::shared_ptr<const engine::Sprite> emailGift;
  // Icon for FORCESET mail, the kind that waits for a confirmation.
  std::shared_ptr<const engine::Sprite> emailForset;

  JSON_FIELDS_BEGIN(EmailItem)
  JSON_FIELD(selectPosX)
  JSON_FIELD(unSelectPosX)
  JSON_FIELD(imgSelect)
  JSON_FIELD(imgUnSelect)
  JSON_FIELD(root)
  JSON_FIELD(btnSelect)
  JSON_FIELD(imgIcon)
  JSON_FIELD(txtSender)
  JSON_FIELD(txtTime)
  JSON_FIELD(txtSender2)
  JSON_FIELD(txtTime2)
  JSON_FIELD(txtTitle)
  JSON_FIELD(emailNormal)
  JSON_FIELD(emailImportant)
  JSON_FIELD(emailGift)
  JSON_FIELD(emailForset)
  JSON_FIELDS_END

  std::shared_ptr<EmailData> emailData;
  // Not a JSON field: it stays unset until Init, and Select checks it before use.
  engine::Ref<EmailController> controller;

  void Init(std::shared_ptr<EmailData> mail, EmailController* owner);
  void UpdateUI();
  void Select();
  void UnSelect();
  // Picks by kind alone and may return null when that icon was not assigned.
  std::shared_ptr<const engine::Sprite> GetEmailSprite(EMAIL_TYPE type) const;

 protected:
  void Start() override;
};
