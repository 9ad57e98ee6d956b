#pragma once

#include <string>

#include "platform/net/url_form.h"

// Base of every game-server request: the form, which always starts with
// "device_id". Each request class names its protocol and fills its fields
// in its constructor.
class APIBase {
 public:
  APIBase();
  virtual ~APIBase() = default;

  net::UrlEncodedForm data;

  virtual std::string protocol() const { return ""; }
  virtual void set_protocol(const std::string&) {}
  virtual std::string _protocol() const { return protocol(); }
  virtual void set__protocol(const std::string&) {}
  // "user_id", "username" (the stored user name), "login_type".
  virtual void AddUserInfoParams();
  virtual void AddField(const std::string& name, const std::string& value);
  virtual const net::UrlEncodedForm& GetPostData() const { return data; }
};

#define API_PROTOCOL(name)                               \
  std::string protocol() const override { return name; } \
  void set_protocol(const std::string&) override {}

class APILoginByDevice : public APIBase {
 public:
  API_PROTOCOL("user_login_by_device_id")
  APILoginByDevice();
};

class APILoginByFaceBook : public APIBase {
 public:
  API_PROTOCOL("user_login_by_cloud_username")
  APILoginByFaceBook();
};

// One push of the progress: `dataSync` is the upload text; a forced push
// (1) also carries "client_info" and "basic_info".
class APIPushData : public APIBase {
 public:
  API_PROTOCOL("user_sync_data")
  APIPushData(const std::string& dataSync, int forceUpdateField);
};

class APIGetListEmail : public APIBase {
 public:
  API_PROTOCOL("email_user_get")
  APIGetListEmail();
};

class APIHasMail : public APIBase {
 public:
  API_PROTOCOL("email_user_check_has_mail")
  APIHasMail();
};

// The mail requests that name one mail: user info, then "email_id".
class APIMailRequest : public APIBase {
 public:
  explicit APIMailRequest(int emailId);
};

class APIMailRead : public APIMailRequest {
 public:
  API_PROTOCOL("email_user_read")
  using APIMailRequest::APIMailRequest;
};

class APIUserClaimGift : public APIMailRequest {
 public:
  API_PROTOCOL("email_user_claim_gift")
  using APIMailRequest::APIMailRequest;
};

class APIClaimForceSet : public APIMailRequest {
 public:
  API_PROTOCOL("email_user_claim_force_set")
  using APIMailRequest::APIMailRequest;
};

class APIClaimForceSetSuccess : public APIMailRequest {
 public:
  API_PROTOCOL("email_user_claim_force_set_success")
  using APIMailRequest::APIMailRequest;
};

// Whether this device is a developer device.
class APITesterDevice : public APIBase {
 public:
  API_PROTOCOL("utc")
  APITesterDevice();
};

// Server-driven event popups: the protocol exists, nothing sends it.
class APIEventPopupGet : public APIBase {
 public:
  API_PROTOCOL("event_popup_get")
  APIEventPopupGet();
};
