/*
 * Keeps targets and requests alive by reference counts: a request holds its target, and a response
 * holds its request until destroyed.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpResponse.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpRequest::~HttpRequest() {
    releaseTarget();
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    // Retained before the old target is released, so setting the same target again cannot drop its
    // last reference.
    if (target) target->retain();
    releaseTarget();
    target_ = target;
    callback_ = std::move(callback);
}

void HttpRequest::releaseTarget() {
    Ref* target = target_;
    target_ = nullptr;
    if (target) target->release();
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace engine
