// The bounded connection to the scheduler.
#include "SchedulerConnection.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "DocumentDigest.h"
#include "FoundationValues.h"
#include "JSE_StringTicket.h"

namespace {

// The refusal a scheduler answered before it hung up on a request, read
// after a write to it failed; none when it answered no refusal.
std::optional<http_status_t> AnswerBeforeHangingUp(http_t* http) {
    http_status_t status = HTTP_STATUS_CONTINUE;
    for (int lines = 0; status == HTTP_STATUS_CONTINUE && lines < 64 && httpWait(http, 0); ++lines)
        status = httpUpdate(http);
    if (status >= HTTP_STATUS_BAD_REQUEST) return status;
    return std::nullopt;
}

// How often a wait asks whether to go on; a wait ends at most this much
// after the deadline.
constexpr double kPollSeconds = 1.0;

// The scheduler as a person names it: its socket, or its host and port.
std::string ServerName() {
    const std::string server = cupsServer();
    return server.starts_with("/") ? server : server + ":" + std::to_string(ippPort());
}

// The system's reason a connection to the local socket fails ("No such
// file or directory", "Connection refused"); "" when it connects after all.
std::string LocalConnectFailure(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return std::strerror(ENAMETOOLONG);
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    const int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int reason = errno;
    ::close(fd);
    return connected == 0 ? std::string() : std::strerror(reason);
}

// Why no connection came about. The library names every failed connection
// "Host is down"; of a local socket the system says the real reason.
std::string ConnectFailure() {
    const std::string server = cupsServer();
    const std::string local = server.starts_with("/") ? LocalConnectFailure(server) : std::string();
    return local.empty() ? cupsLastErrorString() : local;
}


// A request of the operation on the queue's URI, for the job when one is
// given, as this process's user.
ipp_t* QueueRequest(ipp_op_t operation, const std::string& uri, int job = 0) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    if (job != 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The keywords of a job's state reasons, joined by ", ", without "none".
std::string StateReasons(ipp_attribute_t* reasons) {
    std::string joined;
    for (int i = 0; i < ippGetCount(reasons); ++i) {
        const char* reason = ippGetString(reasons, i, nullptr);
        if (!reason || std::strcmp(reason, "none") == 0) continue;
        joined.append(joined.empty() ? "" : ", ").append(reason);
    }
    return joined;
}

}  // namespace

std::string SchedulerJobName(std::string_view title) {
    constexpr std::size_t kLongestName = 255;
    return platform::Utf8Prefix(BlankControlCharacters(platform::ValidUtf8(title)), kLongestName);
}

std::string LocalQueueUri(std::string_view queue) {
    constexpr std::size_t kLongestName = 127;
    const auto forbidden = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '#' || c == 0x7F; };
    if (queue.empty() || queue.size() > kLongestName || std::ranges::any_of(queue, forbidden)) return {};
    char uri[1024] = "";
    const std::string name(queue);
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         name.c_str()) < HTTP_URI_STATUS_OK) {
        return {};
    }
    return uri;
}

SchedulerConnection::SchedulerConnection(std::chrono::milliseconds bound)
    : m_bound(bound), m_deadline(std::chrono::steady_clock::now() + bound), m_server(ServerName()) {
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          static_cast<int>(bound.count()), nullptr);
    if (!m_http) {
        m_connectError = ConnectFailure();
        return;
    }
    httpSetTimeout(m_http, kPollSeconds, KeepWaiting, this);
}

SchedulerConnection::~SchedulerConnection() { httpClose(m_http); }

int SchedulerConnection::KeepWaiting(http_t*, void* connection) {
    auto& self = *static_cast<SchedulerConnection*>(connection);
    if (std::chrono::steady_clock::now() < self.m_deadline) return 1;
    self.m_timedOut = true;
    return 0;
}

int SchedulerConnection::printFile(std::string_view queue, const DocumentSource& document, const char* format,
                                   const std::string& title, int optionCount, cups_option_t* options) {
    if (!m_http) return 0;
    const std::string uri = LocalQueueUri(queue);
    if (uri.empty()) {
        m_missingQueue = queue;
        return 0;
    }
    // A scheduler that has stopped answering receives none of the document.
    if (queueState(uri) == 0) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) m_missingQueue = queue;
        return 0;
    }
    ipp_t* request = QueueRequest(IPP_OP_PRINT_JOB, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, format);
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, optionCount, options, IPP_TAG_JOB);
    const std::string resource = uri.substr(std::strlen("ipp://localhost"));
    ipp_t* response = sendDocument(request, resource.c_str(), document);
    const int job = ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
    const bool accepted = response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    return accepted ? job : 0;
}

// The document goes as the request's body, of its checked size, whose last
// block is held back until the document, read whole, is as checked: one
// that changed, or cannot be read, leaves the request unfinished, so that the
// scheduler, which takes a request only whole, drops it. As the library
// does, the request goes again when the scheduler asks for authentication or
// encryption first.
ipp_t* SchedulerConnection::sendDocument(ipp_t* request, const char* resource, const DocumentSource& document) {
    ipp_t* response = nullptr;
    http_status_t status = HTTP_STATUS_ERROR;
    while (!response && m_http) {
        status = cupsSendRequest(m_http, request, resource,
                                 ippLength(request) + static_cast<std::size_t>(document.size));
        if (status == HTTP_STATUS_CONTINUE) {
            std::string unfinished;
            status = writeDocument(document, unfinished);
            if (!unfinished.empty()) {
                breakOff(unfinished);
                break;
            }
            // A write that failed leaves the request as it stands; a
            // scheduler that refused it as it came (too large, say) answered
            // before it hung up.
            if (status == HTTP_STATUS_ERROR) {
                m_refusal = AnswerBeforeHangingUp(m_http);
                break;
            }
        }
        if (status <= HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) {
            response = cupsGetResponse(m_http, resource);
            status = httpGetStatus(m_http);
        }
        if (status == HTTP_STATUS_ERROR || (status >= HTTP_STATUS_BAD_REQUEST && status != HTTP_STATUS_UNAUTHORIZED &&
                                            status != HTTP_STATUS_UPGRADE_REQUIRED)) {
            break;
        }
        if (httpGetState(m_http) != HTTP_STATE_WAITING) httpFlush(m_http);
    }
    ippDelete(request);
    const ipp_status_t last = cupsLastError();
    m_unanswered = !response && m_brokenOff.empty() && !m_refusal &&
                   (status == HTTP_STATUS_ERROR || last == IPP_STATUS_ERROR_INTERNAL ||
                    last == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
    return response;
}

// Writes the document from the descriptor's start, up to its checked size;
// the last block, which completes the request, goes only once the document
// says it is as checked, else unfinished says why not, as it says why a
// document cannot be read. The status of the last write.
http_status_t SchedulerConnection::writeDocument(const DocumentSource& document, std::string& unfinished) {
    constexpr std::size_t kBlockSize = 256 * 1024;
    const auto block = std::make_unique<char[]>(kBlockSize);
    http_status_t status = HTTP_STATUS_CONTINUE;
    DocumentDigest digest;
    for (long long read = 0; status == HTTP_STATUS_CONTINUE && unfinished.empty();) {
        const auto wanted = static_cast<std::size_t>(std::min<long long>(kBlockSize, document.size - read));
        const ssize_t got = wanted == 0 ? 0 : pread(document.descriptor, block.get(), wanted, read);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            unfinished = std::string("it cannot be read: ") + std::strerror(errno);
            break;
        }
        read += got;
        digest.add({block.get(), static_cast<std::size_t>(got)});
        if (got == 0 || read == document.size) unfinished = document.whyNotAsChecked(read, digest.value());
        if (!unfinished.empty() || got == 0) break;
        m_documentSent = read == document.size;
        status = cupsWriteRequestData(m_http, block.get(), static_cast<std::size_t>(got));
    }
    return status;
}

// Closes the connection with the request unfinished.
void SchedulerConnection::breakOff(std::string why) {
    m_brokenOff = std::move(why);
    httpClose(m_http);
    m_http = nullptr;
}

ipp_t* SchedulerConnection::queueAttribute(const std::string& uri, const char* attribute) const {
    const char* const wanted[] = {attribute};
    ipp_t* request = QueueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
    ipp_t* response = exchange(request, "/");
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return response;
    ippDelete(response);
    return nullptr;
}

int SchedulerConnection::queueEnum(const std::string& uri, const char* attribute) const {
    ipp_t* response = queueAttribute(uri, attribute);
    const int value = ippGetInteger(ippFindAttribute(response, attribute, IPP_TAG_ENUM), 0);
    ippDelete(response);
    return value;
}

int SchedulerConnection::queueState(const std::string& uri) const { return queueEnum(uri, "printer-state"); }

bool SchedulerConnection::isClass(const std::string& uri) const {
    return (queueEnum(uri, "printer-type") & (CUPS_PRINTER_CLASS | CUPS_PRINTER_IMPLICIT)) != 0;
}

JobStatus SchedulerConnection::jobStatus(const std::string& uri, int job) const {
    static const char* const kWanted[] = {"job-state", "job-printer-state-message", "job-state-reasons",
                                          "time-at-processing", "job-printer-uri"};
    ipp_t* request = QueueRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri, job);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(kWanted), nullptr,
                  kWanted);
    ipp_t* response = exchange(request, "/");
    JobStatus status;
    status.state = ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
    const char* message =
        ippGetString(ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT), 0, nullptr);
    status.message = message ? message : "";
    status.reasons = StateReasons(ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD));
    status.started = ippGetInteger(ippFindAttribute(response, "time-at-processing", IPP_TAG_INTEGER), 0);
    const char* printer = ippGetString(ippFindAttribute(response, "job-printer-uri", IPP_TAG_URI), 0, nullptr);
    status.printerUri = printer ? printer : "";
    ippDelete(response);
    return status;
}

std::pair<int, JobStatus> SchedulerConnection::lastJobBefore(const std::string& uri, int before, const char* name,
                                                             const char* attribute, const std::string& value) const {
    const char* const wanted[] = {"job-id", "job-name", "job-state", "job-printer-state-message", attribute};
    ipp_t* request = QueueRequest(IPP_OP_GET_JOBS, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted), nullptr,
                  wanted);
    ipp_t* response = exchange(request, "/");
    std::pair<int, JobStatus> last{0, {}};
    // Each job is a group of its own, closed by a separator.
    int id = 0;
    JobStatus status;
    bool named = false, valued = false;
    const auto take = [&] {
        if (id > last.first && id < before && named && valued) last = {id, status};
        id = 0;
        status = {};
        named = valued = false;
    };
    for (ipp_attribute_t* attr = ippFirstAttribute(response); attr; attr = ippNextAttribute(response)) {
        const char* key = ippGetName(attr);
        if (!key) take();
        if (!key || ippGetGroupTag(attr) != IPP_TAG_JOB) continue;
        const char* text = ippGetString(attr, 0, nullptr);
        if (std::strcmp(key, "job-id") == 0) id = ippGetInteger(attr, 0);
        else if (std::strcmp(key, "job-name") == 0) named = text && std::strcmp(text, name) == 0;
        else if (std::strcmp(key, attribute) == 0) valued = text && value == text;
        else if (std::strcmp(key, "job-state") == 0) status.state = ippGetInteger(attr, 0);
        else if (std::strcmp(key, "job-printer-state-message") == 0) status.message = text ? text : "";
    }
    take();
    ippDelete(response);
    return last;
}

bool SchedulerConnection::cancelJob(const std::string& uri, int job) const {
    ipp_t* request = QueueRequest(IPP_OP_CANCEL_JOB, uri, job);
    ippDelete(exchange(request, "/jobs/"));
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string SchedulerConnection::failure() const {
    if (!m_brokenOff.empty()) return m_brokenOff;
    if (m_ppdWriteError != 0) return ppdNotWritten();
    if (!m_ppdRefused.empty()) return m_ppdRefused;
    if (!m_http) return "no scheduler at " + m_server + " (" + m_connectError + ")";
    if (m_timedOut) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_bound).count();
        return "the scheduler at " + m_server + " did not answer within " + std::to_string(seconds) + " s";
    }
    if (m_missingQueue) return "the scheduler at " + m_server + " has no queue \"" + *m_missingQueue + "\"";
    if (m_refusal) return "the scheduler at " + m_server + " refused the document: " + httpStatus(*m_refusal);
    if (m_unanswered) return noAnswer();
    return cupsLastErrorString();
}

ipp_t* SchedulerConnection::exchange(ipp_t* request, const char* resource, const char* file) const {
    m_ppdWriteError = 0;
    m_ppdRefused.clear();
    // Never the library's own connection, which has no bound.
    if (!m_http) {
        ippDelete(request);
        m_unanswered = true;
        return nullptr;
    }
    ipp_t* response =
        file ? cupsDoFileRequest(m_http, request, resource, file) : cupsDoRequest(m_http, request, resource);
    // A request that got no answer ends as the library's internal error, or
    // as an unavailable service when it could not even be sent.
    const ipp_status_t status = cupsLastError();
    m_unanswered = !response && (status == IPP_STATUS_ERROR_INTERNAL || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
    return response;
}

// The library's own text for a connection that broke says little ("Success"
// where the scheduler hung up); of a local socket the system tells whether
// anything still listens.
std::string SchedulerConnection::noAnswer() const {
    const std::string server = cupsServer();
    const std::string refused = server.starts_with("/") ? LocalConnectFailure(server) : std::string();
    if (!refused.empty()) return "the scheduler at " + m_server + " does not answer (" + refused + ")";
    return "the scheduler at " + m_server + " closed the connection before it answered";
}

http_status_t SchedulerConnection::fetchPpd(std::string_view queue, std::string& file) const {
    m_ppdWriteError = 0;
    m_ppdRefused.clear();
    if (!m_http) return HTTP_STATUS_ERROR;
    const std::string resource = ppdResource(queue);
    http_status_t status = resource.empty() ? HTTP_STATUS_NOT_FOUND : HTTP_STATUS_ERROR;
    char name[1024] = "";
    cups_file_t* copy = resource.empty() ? nullptr : cupsTempFile2(name, sizeof name);
    if (!resource.empty() && !copy) m_ppdWriteError = errno;
    if (copy) {
        status = fetchInto(resource, copy);
        const bool closed = cupsFileClose(copy) == 0;
        if (!closed && status == HTTP_STATUS_OK && m_ppdWriteError == 0) m_ppdWriteError = errno;
        if (status == HTTP_STATUS_OK && m_ppdWriteError == 0) file = name;
        else unlink(name);
    }
    if (m_ppdWriteError != 0) status = HTTP_STATUS_ERROR;
    // A wait given up leaves the PPD unknown, not missing.
    if (status != HTTP_STATUS_OK && m_timedOut) status = HTTP_STATUS_ERROR;
    m_unanswered = status == HTTP_STATUS_ERROR && m_ppdWriteError == 0;
    return status;
}

// The PPD of a class is that of its first printer, as the scheduler gives
// it; "" for a queue the scheduler does not know or did not answer for.
std::string SchedulerConnection::ppdResource(std::string_view queue) const {
    const std::string uri = LocalQueueUri(queue);
    if (uri.empty()) return {};
    static const char* const kWanted[] = {"printer-type", "member-uris"};
    ipp_t* request = QueueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(kWanted), nullptr,
                  kWanted);
    ipp_t* response = exchange(request, "/");
    const int type = ippGetInteger(ippFindAttribute(response, "printer-type", IPP_TAG_ENUM), 0);
    const char* member = ippGetString(ippFindAttribute(response, "member-uris", IPP_TAG_URI), 0, nullptr);
    const std::string printer = (type & CUPS_PRINTER_CLASS) && member ? member : uri;
    ippDelete(response);
    if (!response || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, printer.c_str(), scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
        return {};
    }
    return std::string(resource) + ".ppd";
}

// Fetches the resource with a GET into the open file, asked again once
// authenticated or encrypted as the scheduler demands; the scheduler's
// answer, HTTP_STATUS_ERROR for a connection that broke or a body cut short.
// A copy not written whole (TMPDIR full, say) is noted in m_ppdWriteError.
http_status_t SchedulerConnection::fetchInto(const std::string& resource, cups_file_t* file) const {
    http_status_t status = HTTP_STATUS_ERROR;
    for (int tries = 0; tries < 3; ++tries) {
        httpClearFields(m_http);
        httpSetField(m_http, HTTP_FIELD_AUTHORIZATION, httpGetAuthString(m_http));
        if (httpGet(m_http, resource.c_str()) != 0) {
            if (!reconnect()) return HTTP_STATUS_ERROR;
            continue;
        }
        while ((status = httpUpdate(m_http)) == HTTP_STATUS_CONTINUE) {}
        if (status != HTTP_STATUS_UNAUTHORIZED && status != HTTP_STATUS_UPGRADE_REQUIRED) break;
        httpFlush(m_http);
        if (status == HTTP_STATUS_UNAUTHORIZED && cupsDoAuthentication(m_http, "GET", resource.c_str()) != 0) break;
        if (!reconnect()) return HTTP_STATUS_ERROR;
        if (status == HTTP_STATUS_UPGRADE_REQUIRED) httpEncryption(m_http, HTTP_ENCRYPTION_REQUIRED);
    }
    if (status != HTTP_STATUS_OK) {
        httpFlush(m_http);
        if (status != HTTP_STATUS_NOT_FOUND && status != HTTP_STATUS_ERROR)
            m_ppdRefused = "the scheduler at " + m_server + " refused the queue's PPD: " + httpStatus(status);
        return status;
    }
    char block[16384];
    ssize_t got = 0;
    while ((got = httpRead2(m_http, block, sizeof block)) > 0) {
        if (m_ppdWriteError == 0 && cupsFileWrite(file, block, static_cast<std::size_t>(got)) != got)
            m_ppdWriteError = errno;
    }
    const bool cutShort = got < 0 || httpGetRemaining(m_http) > 0 || httpError(m_http) != 0;
    return cutShort ? HTTP_STATUS_ERROR : HTTP_STATUS_OK;
}

std::string NamedTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return std::string("TMPDIR (") + (folder ? folder : "/tmp") + ")";
}

std::string SchedulerConnection::ppdNotWritten() const {
    if (m_ppdWriteError == 0) return "";
    if (m_ppdWriteError == ENOSPC || m_ppdWriteError == EDQUOT)
        return NamedTemporaryFolder() + " has no room for a copy of the queue's PPD";
    return "a copy of the queue's PPD cannot be written into " + NamedTemporaryFolder() + ": " +
           std::strerror(m_ppdWriteError);
}

// Connects again within what is left of the bound.
bool SchedulerConnection::reconnect() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
    return left.count() > 0 && httpReconnect2(m_http, static_cast<int>(left.count()), nullptr) == 0;
}

int SchedulerConnection::mostCopies(const std::string& uri) const {
    ipp_t* response = queueAttribute(uri, "copies-supported");
    int most = 0;
    ippGetRange(ippFindAttribute(response, "copies-supported", IPP_TAG_RANGE), 0, &most);
    ippDelete(response);
    return most;
}

QueuePpd::QueuePpd(const SchedulerConnection& scheduler, std::string_view queue) {
    if (scheduler.http() && !queue.empty()) m_status = scheduler.fetchPpd(queue, m_file);
    m_notWritten = scheduler.ppdNotWritten();
    m_writeError = scheduler.ppdWriteError();
}

QueuePpd::~QueuePpd() {
    if (!m_file.empty()) unlink(m_file.c_str());
}
