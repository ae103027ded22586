/*
 * Builds a screen-view URL, sends it as a GET request and logs what comes back.
 * call_google_analytics takes the endpoint and tracking identifier from the settings, lets hitUrl
 * assemble the address and either logs it or passes it to the HTTP client. The answer arrives
 * later in onHttpRequestCompleted, so the caller gets no result. The URL helpers are static and
 * keep no state.
 */
#include "Classes/GoogleAnalytics.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"

#ifndef TUMBLEROO_ANALYTICS_ENDPOINT
#define TUMBLEROO_ANALYTICS_ENDPOINT ""
#endif
#ifndef TUMBLEROO_ANALYTICS_TID
#define TUMBLEROO_ANALYTICS_TID "UA-00000000-1"
#endif

namespace {
constexpr const char* kAppName = "Tumbleroo";
constexpr const char* kAppId = "com.vorkane.tumbleroo";
constexpr const char* kAppVersion = "1.0.2";
constexpr const char* kRequestTag = "POST test1";

std::string settingOr(const char* envName, const char* buildValue) {
    // getenv returns null only for an unset variable, so one that is set but empty still overrides
    // the build value.
    const char* value = std::getenv(envName);
    return value ? value : buildValue;
}
}  // namespace

GoogleAnalytics* GoogleAnalytics::create() {
    auto* sender = new GoogleAnalytics();
    sender->autorelease();
    return sender;
}

GoogleAnalytics::GoogleAnalytics() {
    setTouchEnabled(true);
    createActor();
}

void GoogleAnalytics::createActor() {}

std::string GoogleAnalytics::endpoint() {
    return settingOr("TUMBLEROO_ANALYTICS_ENDPOINT", TUMBLEROO_ANALYTICS_ENDPOINT);
}

std::string GoogleAnalytics::trackingId() {
    return settingOr("TUMBLEROO_ANALYTICS_TID", TUMBLEROO_ANALYTICS_TID);
}

std::string GoogleAnalytics::urlEscape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 for values above 127. A
    // space becomes %20, and a two-byte UTF-8 character becomes two escapes, such as %C3%A9.
    for (unsigned char c : value) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string GoogleAnalytics::hitUrl(const std::string& endpoint, const std::string& trackingId,
                                    engine::Size window, const std::string& screenName) {
    // The casts drop any fraction and keep std::to_string from writing decimals: a 1024 by 768
    // window gives "1024x768", not "1024.000000x768.000000".
    const std::string resolution = std::to_string(static_cast<int>(window.width)) + "x" +
                                   std::to_string(static_cast<int>(window.height));
    // Made from constants and the tracking identifier alone, so it is the same on every device
    // that uses that identifier.
    const std::string clientId = std::string(kAppName) + trackingId;
    std::string url = endpoint;
    // The endpoint goes in unescaped and the query starts here, so the setting must not contain a
    // query of its own.
    url += "?v=1&ul=en-us&t=appview&sr=" + urlEscape(resolution);
    url += "&an=" + urlEscape(kAppName);
    url += "&a=448166238&tid=" + urlEscape(trackingId);
    url += "&aid=" + urlEscape(kAppId);
    url += "&cid=" + urlEscape(clientId);
    url += "&_u=.sB&av=" + urlEscape(kAppVersion);
    url += "&_v=ma1b3&cd=" + urlEscape(screenName);
    url += "&qt=2500&z=185";
    return url;
}

void GoogleAnalytics::call_google_analytics(const std::string& screenName) {
    const std::string collect = endpoint();
    // Built before the endpoint is checked, because the unsent hit is logged with its full URL.
    const std::string url =
        hitUrl(collect, trackingId(), engine::Director::getInstance()->getWinSize(), screenName);
    if (collect.empty()) {
        engine::log("analytics endpoint not set");
        engine::log("analytics hit not sent: %s", url.c_str());
        return;
    }
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(kRequestTag);
    // The lambda uses this when the answer arrives, so the sender must still be alive then.
    request->setResponseCallback(this, [this](engine::HttpClient* sender, engine::HttpResponse* response) {
        onHttpRequestCompleted(sender, response);
    });
    engine::HttpClient::getInstance()->send(request);
    // Gives back the reference that new created, once the client has been handed the request.
    request->release();
}

void GoogleAnalytics::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    const std::string tag = response->getHttpRequest()->getTag();
    if (!tag.empty()) engine::log("%s completed", tag.c_str());
    const int status = static_cast<int>(response->getResponseCode());
    char statusText[64];
    // snprintf cuts the text to fit the 64 bytes, so a long tag is shortened here. With
    // kRequestTag and status 200 it takes 39 characters.
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", status, tag.c_str());
    engine::log("response code: %d", status);
    engine::log("response code: %s", statusText);
    if (status == 200) engine::log("Success. Thank You");
    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    const auto& body = response->getResponseData();
    std::fputs("Http Test, dump data: ", stdout);
    // Written by length rather than as a C string, since the body may contain zero bytes and need
    // not end in one.
    if (!body.empty()) std::fwrite(body.data(), 1, body.size(), stdout);  // an empty body may have no data
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
