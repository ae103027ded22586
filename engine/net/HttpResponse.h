// The outcome of one HttpRequest, delivered to its call-back on the game thread.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace engine {

class HttpResponse : public Ref {
public:
    // Retains the request it answers.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // HTTP status code, or 0 when no answer came (refused, timed out, cancelled).
    int getResponseCode() const { return code_; }
    // True for a 2xx answer.
    bool isSucceed() const { return succeeded_; }
    // What went wrong, empty on success.
    const std::string& getErrorBuffer() const { return error_; }
    // The body as received.
    const std::vector<char>& getResponseData() const { return body_; }
    std::string getResponseDataString() const { return {body_.begin(), body_.end()}; }

private:
    friend class HttpClient;
    HttpRequest* request_;
    int code_ = 0;
    bool succeeded_ = false;
    std::string error_;
    std::vector<char> body_;
};

}  // namespace engine
