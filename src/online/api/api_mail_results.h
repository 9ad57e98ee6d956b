#pragma once

#include <vector>

#include "online/api/api_result_base.h"
#include "online/email/email_data.h"

// The reply of "email_user_get": the mails of the "data" array.
class APIGetListEmailResult : public APIResultBase {
 public:
  std::vector<EmailData> datas;

  APIResultBase* Parse(std::string_view json) override;
};

// The reply of "email_user_check_has_mail".
class APIHasMailResult : public APIResultBase {
 public:
  int mailCount = 0;

  APIResultBase* Parse(std::string_view json) override;
};
