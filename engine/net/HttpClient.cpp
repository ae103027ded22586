/*
 * Sends HTTP requests from the game thread and performs them with libcurl on one worker thread.
 * send copies the request into a Job and queues it in incoming_; the worker runs the transfer,
 * fills in the response and moves the job to finished_; dispatchResponses, called by the scheduler
 * every frame, runs the call-backs and frees the job. mutex_ guards both queues, pending_ and
 * stopping_, and a job belongs to one side at a time. Listeners and call-backs run on the thread
 * that sends or dispatches, outside the lock.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

HttpClient* gClient = nullptr;
// Bodies beyond this are cut off and the request fails: nothing the game asks for is that large.
constexpr size_t kMaxBody = 32u * 1024u * 1024u;

// The URL as sent on the wire: bytes a URL may not hold raw (spaces, controls, non-ASCII, and
// "<>\^`{|}) are percent-encoded; everything else, '%' included, is left as given.
std::string wireUrl(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    // The unsigned type matters: a negative char would index kHex out of range. A space (0x20)
    // becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : url) {
        bool raw = c > 0x20 && c < 0x7f &&
                   std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
        if (raw) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Rounds to the nearest millisecond: 0.0126 s gives 12.6 + 0.5 = 13.1, cut to 13. Zero and
// negative values give 0, which libcurl reads as no limit for the total time and as its own
// default for the connect time.
long milliseconds(float seconds) {
    return seconds > 0 ? static_cast<long>(seconds * 1000.0f + 0.5f) : 0L;
}

}  // namespace

// One request as the worker sees it. The request and response objects are retained by send() and
// released by dispatch on the game thread; the worker only reads the copied fields and fills the
// response's plain fields, handing the job over under the client's lock.
struct HttpClient::Job {
    HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
    std::string method;
    // The URL as given, for listeners; wireUrl is the one handed to libcurl.
    std::string url;
    std::string wireUrl;
    std::string data;
    std::vector<std::string> headers;
    long connectMs = 0;
    long totalMs = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    bool overflow = false;
    char error[CURL_ERROR_SIZE] = {};

    // Transfer call-back: appends received body bytes.
    static size_t writeBody(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<Job*>(user);
        size_t bytes = size * count;
        auto& body = job->response->body_;
        // A body of exactly kMaxBody still passes. Returning fewer bytes than were offered makes
        // libcurl abort the transfer, and overflow lets the worker report the real cause instead
        // of a write error.
        if (body.size() + bytes > kMaxBody) {
            job->overflow = true;
            return 0;
        }
        body.insert(body.end(), data, data + bytes);
        return bytes;
    }
};

HttpClient* HttpClient::getInstance() {
    if (!gClient) gClient = new HttpClient();
    return gClient;
}

void HttpClient::destroyInstance() {
    delete gClient;
    gClient = nullptr;
}

HttpClient::HttpClient() {
    // A function-local static, so the global start-up runs once per process even when the client
    // is destroyed and created again.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) log("http: the transfer library failed to start");
    multi_ = curl_multi_init();
    // Started after multi_ is set, because the worker reads it straight away.
    worker_ = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient() {
    // The scheduled lambda holds a plain this pointer, so it must go before the object does.
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Cuts short the worker's wait, which could otherwise hold up the join for as long as a
    // second. The multi handle may be cleaned up only after the join, since the worker uses it
    // until then.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    // The worker has moved everything it held into finished_; nothing runs now, so release here.
    std::deque<Job*> left;
    // The worker leaves its loop before taking new jobs, so requests it has not picked up are
    // still here. Their call-backs are not run.
    left.insert(left.end(), incoming_.begin(), incoming_.end());
    left.insert(left.end(), finished_.begin(), finished_.end());
    if (!left.empty()) log("http: shutting down, %d request(s) dropped", static_cast<int>(left.size()));
    for (Job* job : left) {
        job->request->releaseTarget();
        job->response->release();
        job->request->release();
        delete job;
    }
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        ENGINE_ASSERT(false, "HttpClient::send with a null request");
        return;
    }
    attachToFrameLoop();
    auto* job = new Job();
    // Balanced by the release in dispatchResponses, or in the destructor if the job is dropped.
    request->retain();
    job->request = request;
    job->response = new HttpResponse(request);
    job->method = request->getMethodName();
    job->url = request->getUrl();
    job->wireUrl = wireUrl(job->url);
    job->data = request->getRequestData();
    job->headers = request->getHeaders();
    job->connectMs = milliseconds(connectTimeout_);
    job->totalMs = milliseconds(totalTimeout_);
    // Called before the lock is taken: a listener may call pendingCount or send, which lock the
    // same non-recursive mutex.
    notify({HttpEvent::Kind::Sent, job->method, job->url, request->getTag()});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(job);
        ++pending_;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Each round takes the new jobs, starts them, lets libcurl move data, collects completed transfers
// and then sleeps until there is something to do. The active list belongs to this thread alone and
// needs no lock.
void HttpClient::workerLoop() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi) return;
    std::vector<Job*> active;

    // False means the transfer did not start; the caller passes the job to finish, which also
    // frees whatever was set up by then.
    auto start = [&](Job* job) {
        CURL* easy = curl_easy_init();
        job->easy = easy;
        if (!easy) {
            std::snprintf(job->error, sizeof job->error, "cannot create a transfer");
            return false;
        }
        curl_easy_setopt(easy, CURLOPT_URL, job->wireUrl.c_str());
        // Keeps libcurl from using signals for timeouts, which is not thread-safe.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job->connectMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job->totalMs);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Job::writeBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job);
        // Leads back from a completed easy handle to its job.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job);
        if (job->method == "POST") {
            // The explicit size lets a body contain zero bytes. libcurl does not copy the data, so
            // job->data must stay unchanged until the handle is cleaned up.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(job->data.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->data.c_str());
        }
        for (const auto& header : job->headers)
            job->headerList = curl_slist_append(job->headerList, header.c_str());
        if (job->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList);
        return curl_multi_add_handle(multi, easy) == CURLM_OK;
    };

    // Fills in the response, frees the transfer and hands the job over. A 204 succeeds; a 404
    // arrives with CURLE_OK but gets code_ 404, succeeded_ false and the error "HTTP status 404".
    auto finish = [&](Job* job, CURLcode result, bool cancelled) {
        HttpResponse* response = job->response;
        long code = 0;
        if (job->easy) curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &code);
        response->code_ = cancelled ? 0 : static_cast<int>(code);
        response->succeeded_ = !cancelled && result == CURLE_OK && code >= 200 && code < 300;
        if (cancelled) {
            response->error_ = "cancelled";
        } else if (job->overflow) {
            response->error_ = "response body too large";
        } else if (result != CURLE_OK) {
            // libcurl's detailed message when it wrote one, otherwise the general text for the
            // code.
            response->error_ = job->error[0] ? job->error : curl_easy_strerror(result);
        } else if (!response->succeeded_) {
            response->error_ = "HTTP status " + std::to_string(code);
        }
        if (job->easy) {
#if LIBCURL_VERSION_NUM >= 0x075700
            // Do not wait for a host-name lookup still running in its own thread.
            if (cancelled) curl_easy_setopt(job->easy, CURLOPT_QUICK_EXIT, 1L);
#endif
            // libcurl wants the handle taken out of the multi handle before cleanup; the header
            // list is freed after both, because the transfer refers to it.
            curl_multi_remove_handle(multi, job->easy);
            curl_easy_cleanup(job->easy);
            job->easy = nullptr;
        }
        curl_slist_free_all(job->headerList);
        job->headerList = nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        // The last use of the job on this thread: once it is in finished_ and the lock is
        // released, the game thread may delete it.
        finished_.push_back(job);
        finishedCv_.notify_all();
    };

    for (;;) {
        std::deque<Job*> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short; the transfers are set up without it.
            fresh.swap(incoming_);
        }
        for (Job* job : fresh) {
            if (start(job)) {
                active.push_back(job);
            } else {
                finish(job, CURLE_FAILED_INIT, false);
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
            // Copied now, because the message is no longer valid once finish removes the handle.
            CURLcode result = message->data.result;
            // Taken off the list first, so that the shutdown pass below does not finish it a
            // second time.
            std::erase(active, job);
            finish(job, result, false);
        }
        // Returns on socket activity, on curl_multi_wakeup or after 1000 ms. A wakeup sent before
        // the wait begins still ends it, so a job queued in between is not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (Job* job : active) finish(job, CURLE_ABORTED_BY_CALLBACK, true);
}

// Takes the whole batch under the lock and runs the call-backs without it, so they may call send.
// Answers that arrive meanwhile wait for the next call.
int HttpClient::dispatchResponses() {
    std::deque<Job*> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
        // Lowered before the call-backs run: with 3 pending and 2 finished, they already read 1.
        pending_ -= static_cast<int>(done.size());
    }
    for (Job* job : done) {
        HttpResponse* response = job->response;
        HttpRequest* request = job->request;
        notify({HttpEvent::Kind::Done, job->method, job->url, request->getTag(), response->getResponseCode(),
                response->isSucceed()});
        // A copy: the call-back may replace the request's own call-back while it runs.
        if (auto callback = request->getCallback()) callback(this, response);
        request->releaseTarget();
        response->release();
        request->release();
        delete job;
    }
    return static_cast<int>(done.size());
}

// Only waits; the caller still has to call dispatchResponses. Returns at once when an answer is
// already queued, and false when the time runs out.
bool HttpClient::waitForResponse(float seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return finishedCv_.wait_for(lock, std::chrono::duration<float>(seconds),
                                [this] { return !finished_.empty(); });
}

// Counts a request from send until dispatchResponses takes it, so finished but undelivered ones
// are included.
int HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_;
}

void HttpClient::notify(const HttpEvent& event) {
    // A copy, so listeners may add or remove listeners; one removed during the event may still
    // hear it.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(event);
}

int HttpClient::addListener(Listener listener) {
    // Ids count upwards, so a removed listener's id is not handed to the next one.
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void HttpClient::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void HttpClient::attachToFrameLoop() {
    // Checked at every send: a director purge drops all schedules, this one included.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isUpdateScheduled(this))
        scheduler->scheduleUpdate(this, [this](float) { dispatchResponses(); });
}

}  // namespace engine
