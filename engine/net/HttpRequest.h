// One HTTP request handed to the HttpClient.
//
// Made on the game thread and not changed after it is sent. The request retains its optional
// target until its completion call-back has run (or the client shuts down).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // A new autoreleased GET request with no URL.
    static HttpRequest* create();
    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // "GET" or "POST".
    const char* getMethodName() const { return type_ == Type::GET ? "GET" : "POST"; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // Body sent with a POST.
    void setRequestData(const std::string& data) { data_ = data; }
    const std::string& getRequestData() const { return data_; }
    // Free text that comes back with the response.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Extra header lines ("Name: value").
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // Call-back run on the game thread once the request has finished; target (may be null) is
    // retained until then.
    void setResponseCallback(Ref* target, Callback callback);
    void setResponseCallback(Callback callback) { setResponseCallback(nullptr, std::move(callback)); }
    Ref* getTarget() const { return target_; }
    const Callback& getCallback() const { return callback_; }

private:
    friend class HttpClient;
    // Drops the target (after the call-back, or when the client shuts down).
    void releaseTarget();

    Type type_ = Type::GET;
    std::string url_;
    std::string data_;
    std::string tag_;
    std::vector<std::string> headers_;
    Ref* target_ = nullptr;
    Callback callback_;
};

}  // namespace engine
