/*
 * Decides whether an address may be requested, using libcurl's own URL parser to split it.
 * IsAllowedUrl accepts https to any host, and passes the host of a plain http address to
 * IsLoopbackHost. That check reads the text alone and looks up no names, so a name other than
 * "localhost" is refused even if it resolves to loopback.
 */
#include "platform/net/url_policy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace net {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// One part of a parsed address; empty when absent.
std::string Part(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

}  // namespace

bool IsLoopbackHost(std::string_view hostText) {
  std::string host = Lower(hostText);
  // A URL writes an IPv6 host as "[::1]", but inet_pton takes it only without the brackets.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

bool IsAllowedUrl(std::string_view text, std::string* reason) {
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  // c_str() below would end at a NUL, so only the front of the address would be checked.
  if (text.find('\0') != std::string_view::npos) return fail("the address holds a NUL");
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
  if (!url) return fail("the address cannot be parsed");
  if (curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
    return fail("the address cannot be parsed");
  const std::string scheme = Lower(Part(url.get(), CURLUPART_SCHEME));
  const std::string host = Part(url.get(), CURLUPART_HOST);
  if (host.empty()) return fail("the address names no host");
  if (scheme == "https") return true;
  if (scheme == "http" && IsLoopbackHost(host)) return true;
  return fail("only https is allowed outside loopback (" + scheme + "://" + host + ")");
}

}  // namespace net
