// One HTTP GET through libcurl: the whole transfer runs inside platHttpOpen,
// bounded by the caller's time-outs and size limit, and the body kept is
// handed out in pieces afterwards.
#include "plat_net.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <sys/socket.h>

struct PlatHttp {
    char* body;
    int length;       // bytes kept, at most capacity
    int capacity;     // the request's maxBytes
    int readPos;
    int status;
    int overflowed;   // the body went on past capacity
};

namespace {

std::once_flag curlStarted;
int curlReady = 0;

// libcurl is opened by the first request, not when the program starts:
// loading it and the libraries it needs (TLS, Kerberos, LDAP ...) takes
// about 15 ms, and most runs fetch nothing before the server list.
#define CURL_CALLS(X) \
    X(curl_easy_cleanup) \
    X(curl_easy_getinfo) \
    X(curl_easy_init) \
    X(curl_easy_perform) \
    X(curl_easy_setopt) \
    X(curl_global_init) \
    X(curl_slist_append) \
    X(curl_slist_free_all)

struct CurlCalls {
#define X(name) decltype(&::name) name;
    CURL_CALLS(X)
#undef X
};

CurlCalls Curl;

// Opens the library (never closed: its global state lives until exit);
// returns 1 when every function was found.
int openCurl(void)
{
    void* library = dlopen(TOVI_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        fprintf(stderr, "http: %s\n", dlerror());
        return 0;
    }
#define X(name)                                                                 \
    Curl.name = reinterpret_cast<decltype(Curl.name)>(dlsym(library, #name));   \
    if (Curl.name == nullptr) {                                                 \
        fprintf(stderr, "http: %s has no %s\n", TOVI_CURL_LIBRARY, #name);     \
        return 0;                                                               \
    }
    CURL_CALLS(X)
#undef X
    return 1;
}

void startCurl(void)
{
    curlReady = openCurl() && Curl.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

size_t keepBody(char* data, size_t size, size_t count, void* user)
{
    PlatHttp* h = static_cast<PlatHttp*>(user);
    size_t n = size * count;
    size_t room = static_cast<size_t>(h->capacity - h->length);
    if (n > room) {
        // Keep what fits and stop the transfer: nothing past the limit is
        // ever read.
        std::memcpy(h->body + h->length, data, room);
        h->length = h->capacity;
        h->overflowed = 1;
        return 0;
    }
    std::memcpy(h->body + h->length, data, n);
    h->length += static_cast<int>(n);
    return n;
}

// The connection's socket is not handed to programs the client starts.
curl_socket_t openCloseOnExecSocket(void*, curlsocktype, curl_sockaddr* address)
{
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

int setResult(int* result, int value)
{
    if (result != nullptr)
        *result = value;
    return value;
}

} // namespace

PlatHttp* platHttpOpen(const PlatHttpRequest* request, int* result)
{
    if (request == nullptr || request->url == nullptr || request->maxBytes < 1) {
        setResult(result, PLAT_HTTP_FAILED);
        return nullptr;
    }
    std::call_once(curlStarted, startCurl);
    if (!curlReady) {
        setResult(result, PLAT_HTTP_FAILED);
        return nullptr;
    }

    PlatHttp* h = static_cast<PlatHttp*>(std::calloc(1, sizeof(PlatHttp)));
    char* body = static_cast<char*>(std::malloc(static_cast<size_t>(request->maxBytes)));
    CURL* curl = Curl.curl_easy_init();
    curl_slist* headers = nullptr;
    headers = Curl.curl_slist_append(headers, "Cache-Control: no-cache");
    curl_slist* more = headers ? Curl.curl_slist_append(headers, "Pragma: no-cache") : nullptr;
    if (h == nullptr || body == nullptr || curl == nullptr || more == nullptr) {
        std::free(h);
        std::free(body);
        if (curl != nullptr)
            Curl.curl_easy_cleanup(curl);
        Curl.curl_slist_free_all(headers);
        setResult(result, PLAT_HTTP_FAILED);
        return nullptr;
    }
    headers = more;
    h->body = body;
    h->capacity = request->maxBytes;

    Curl.curl_easy_setopt(curl, CURLOPT_URL, request->url);
    // The address comes from the installation's settings: only web
    // addresses are fetched, never files or other protocols.
    Curl.curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl.curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl.curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    Curl.curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    Curl.curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    Curl.curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, openCloseOnExecSocket);
    Curl.curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request->agent != nullptr)
        Curl.curl_easy_setopt(curl, CURLOPT_USERAGENT, request->agent);
    // Time-outs without signals: the client has no handler for SIGALRM.
    Curl.curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (request->connectTimeoutMs > 0)
        Curl.curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request->connectTimeoutMs));
    if (request->totalTimeoutMs > 0)
        Curl.curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request->totalTimeoutMs));
    Curl.curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    Curl.curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
    Curl.curl_easy_setopt(curl, CURLOPT_WRITEDATA, h);

    CURLcode rc = Curl.curl_easy_perform(curl);
    long status = 0;
    Curl.curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    h->status = static_cast<int>(status);
    Curl.curl_easy_cleanup(curl);
    Curl.curl_slist_free_all(headers);

    int outcome;
    if (rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && h->overflowed))
        outcome = PLAT_HTTP_OK;
    else if (rc == CURLE_OPERATION_TIMEDOUT)
        outcome = PLAT_HTTP_TIMEOUT;
    else if (rc == CURLE_HTTP_RETURNED_ERROR)
        outcome = PLAT_HTTP_STATUS;
    else
        outcome = PLAT_HTTP_FAILED;
    setResult(result, outcome);
    if (outcome != PLAT_HTTP_OK) {
        platHttpClose(h);
        return nullptr;
    }
    return h;
}

int platHttpRead(PlatHttp* http, void* buf, int size)
{
    if (http == nullptr || buf == nullptr || size < 1)
        return PLAT_HTTP_FAILED;
    int left = http->length - http->readPos;
    if (left == 0)
        return http->overflowed ? PLAT_HTTP_TOO_LARGE : PLAT_HTTP_END;
    int n = left < size ? left : size;
    std::memcpy(buf, http->body + http->readPos, static_cast<size_t>(n));
    http->readPos += n;
    return n;
}

int platHttpStatus(const PlatHttp* http)
{
    return http != nullptr ? http->status : 0;
}

void platHttpClose(PlatHttp* http)
{
    if (http == nullptr)
        return;
    std::free(http->body);
    std::free(http);
}
