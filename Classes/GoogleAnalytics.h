// Sends one screen-view hit to the analytics service when an activity starts, and logs the answer.
//
// The hit follows the measurement protocol (version 1, hit type "appview"). The collection URL and
// the tracking identifier are build settings (TUMBLEROO_ANALYTICS_ENDPOINT, TUMBLEROO_ANALYTICS_TID),
// overridden by environment variables of the same names; with no endpoint the hit is logged and not
// sent. The hit carries no device identifier.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class GoogleAnalytics : public engine::Layer {
public:
    // A new autoreleased sender (the settings panel adds it as a child and keeps it).
    static GoogleAnalytics* create();
    GoogleAnalytics();

    // Does nothing (kept for the game's call sequence).
    void createActor();
    // Sends one hit for the screen name; returns at once.
    void call_google_analytics(const std::string& screenName);
    // Completion call-back of the HTTP client, on the game thread.
    void onHttpRequestCompleted(engine::HttpClient* sender, engine::HttpResponse* response);

    // The collection URL in use (environment first, then the build setting); may be empty.
    static std::string endpoint();
    // The tracking identifier in use.
    static std::string trackingId();
    // The whole hit URL: endpoint, then the query keys in their fixed order, values URL-escaped.
    static std::string hitUrl(const std::string& endpoint, const std::string& trackingId, engine::Size window,
                              const std::string& screenName);
    // Percent-encodes everything but letters, digits and "-._~".
    static std::string urlEscape(const std::string& value);
};
