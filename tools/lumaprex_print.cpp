// lumaprex-print: an application's print dialog, for the command line. It
// loads the dialog extension module, shows its pane for a queue, works the
// pane as the user would (--do), shows it as text (--show) and prints a
// document the way the dialog does: the pane may refuse, sends its job
// ticket as a command job when it agrees, and the document then goes to the
// same queue with the print settings (copies, halftone) as job options.
//
//   lumaprex-print [--printer QUEUE] [--title TEXT] [--copies N]
//                  [--orientation portrait|landscape|reverse-portrait|reverse-landscape]
//                  [--ppd FILE] [--bundle DIR] [--module FILE] [--templates DIR]
//                  [--do ACTION]... [--show] [--] [DOCUMENT]
//
// ACTION is a user's action on the pane (click NAME, type NAME TEXT, end,
// step NAME up|down [N], choose NAME ITEM, select TABLE ROWS, tab NAME ITEM,
// pick PATH: the file to pick or name in the next open or save panel), or
// one of the dialog's: "show" (the pane as text), "show NAME" (the visible
// view of that name as text, such as the summary list), "help", "print".
// --templates names the folder in which the save panel starts, where a
// template saved under a bare name goes (by default the user's own folder).
// Options end at "--", which a DOCUMENT whose name starts with "-" follows.
// A DOCUMENT is printed after the actions whenever the dialog is still open:
// without a "print" action, or after one the pane refused.
// The copies field takes 1 to 99999 copies; the host refuses any other count,
// and any count the queue does not take (its scheduler's MaxCopies).
// The scheduler is the one CUPS_SERVER names, as for every CUPS client. The
// host waits on it for at most 30 s for the queue's PPD, 30 s for the
// document's print and 30 s for the queue to print it; when it does not
// answer for the PPD, the host says so and stops before the dialog shows.
// The document goes under its title as the scheduler keeps job names. The
// host says, in one line, what became of every document that it does not
// see printed behind its ticket, and ends with the status of kStatusText.
// It sees a document printed behind its ticket only on the receipt that the
// queue's ticket filter leaves for that very document in the queue's PPD.
#include <cups/cups.h>
#include <cups/ppd.h>
#include <strings.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Bundle.h"
#include "Controls.h"
#include "FoundationValues.h"
#include "NamedTickets.h"
#include "PrintDialogExtension.h"
#include "Receipts.h"
#include "CommandJob.h"
#include "SavePanel.h"
#include "SchedulerConnection.h"
#include "TerminalScreen.h"
#include "UserDriver.h"
#include "document_to_send.h"
#include "host_temporary_folder.h"

namespace {

constexpr char kCopiesSetting[] = "com.apple.print.PrintSettings.PMCopies";
// The type the host names for the documents it sends, so that the scheduler
// takes them as they are and does not type them itself.
constexpr char kPostScriptFormat[] = "application/postscript";
// The copies field's range.
constexpr int kMostCopies = 99999;

struct Options {
    std::string printer = "Lumaprex";
    std::optional<std::string> title;
    std::optional<int> copies = 1;  // none for a count the copies field does not take
    std::optional<platform::PMOrientation> orientation;
    std::string ppd;
    std::string bundle = LUMAPREX_PDE_BUNDLE;
    std::string module = LUMAPREX_PDE_MODULE;
    std::vector<std::string> actions;
    bool show = false;
    bool help = false;
    std::string document;
};

// How the host ends.
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kPaneRefused = 3;
// The document was sent, but the host did not see it print behind its
// ticket: it stopped waiting first, the scheduler did not answer for it, or
// it printed and the queue's ticket filter left no receipt for it.
constexpr int kNotSeenPrinted = 4;

constexpr char kUsageText[] =
    "usage: lumaprex-print [--printer QUEUE] [--title TEXT] [--copies N]\n"
    "         [--orientation portrait|landscape|reverse-portrait|reverse-landscape]\n"
    "         [--ppd FILE] [--bundle DIR] [--module FILE] [--templates DIR]\n"
    "         [--do ACTION]... [--show] [--] [DOCUMENT]\n"
    "       lumaprex-print --help\n";
constexpr char kActionText[] =
    "ACTION: what the user does on the pane, one --do each, in order:\n"
    "  click NAME               click the button, check box or icon of that name\n"
    "  type NAME TEXT           select the whole text of the field and type TEXT\n"
    "  end                      end editing of the field being typed in\n"
    "  step NAME up|down [N]    click the stepper's arrow, N times (1 unless given)\n"
    "  choose NAME ITEM         choose an item of a pop-up or combo box, or a cell of\n"
    "                           a matrix of radio buttons, by its index or its text\n"
    "  select NAME ROW[,ROW...] select rows of the table, counted from 0\n"
    "  tab NAME ITEM            show a tab of the tab view, by its index or its label\n"
    "  pick PATH                the file to pick or name in the next open or save\n"
    "                           panel\n"
    "  show                     write the pane as text\n"
    "  show NAME                write the visible view of that name as text, such as\n"
    "                           summaryListView\n"
    "  help                     ask the pane for its help\n"
    "  print                    click Print: the pane decides, and the document\n"
    "                           prints; a DOCUMENT is printed after the actions\n"
    "                           whenever the dialog is still open (no print\n"
    "                           action, or one the pane refused); actions after a\n"
    "                           print the pane let through are not done, and the\n"
    "                           host says so and ends with the print's status\n"
    "  a NAME is the control's outlet name, or PANE/NAME for the one inside a view\n";
constexpr char kDocumentText[] =
    "DOCUMENT: PostScript (a file that starts with %! or with Ctrl-D and %!) of\n"
    "  one job, compressed by gzip or not; the queue puts the job ticket ahead of\n"
    "  PostScript only, and a printer prints a second job (after a Ctrl-D and\n"
    "  %!PS, or after the escape ESC%-12345X) without it, so the host refuses any\n"
    "  other document before it sends anything, and says what it found; the\n"
    "  host prints the bytes it checked, whatever becomes of the file's name,\n"
    "  links and mode, or nothing when the bytes it sends are not those (the\n"
    "  file written to, grown or shrunk meanwhile); a document whose name starts\n"
    "  with - follows --\n";
constexpr char kStatusText[] =
    "exit status:\n"
    "  0  the document printed, and the queue's ticket filter reported that it went\n"
    "     behind its ticket; or there was none to print\n"
    "  1  the host or the queue failed, and said why; the document did not print,\n"
    "     or not whole, or it is not PostScript of one job, or its bytes changed\n"
    "     before they went whole; or --copies is a number outside 1 to 99999, or\n"
    "     more than the queue takes\n"
    "  2  the command line is not understood\n"
    "  3  the pane did not let the job print\n"
    "  4  the document was sent, but the host did not see it print behind its ticket:\n"
    "     it was held, pending or still printing, or its queue stopped, when the host\n"
    "     stopped waiting, the scheduler did not answer for it, or it printed but\n"
    "     the queue's ticket filter did not report its last attempt at printing it;\n"
    "     the host then names what it can see: the job moved to another queue, a\n"
    "     command job of its ticket that did not complete, filter lines of the\n"
    "     queue's PPD that are not the driver's, a receipt of an earlier attempt\n"
    "     or of a later document in the PPD, or none of these\n";

// The usage, after why the command line is not understood.
int Usage(const std::string& why) {
    std::fprintf(stderr, "lumaprex-print: %s\n", platform::TerminalText(why).c_str());
    std::fputs(kUsageText, stderr);
    return kUsage;
}

int Help() {
    std::fputs(kUsageText, stdout);
    std::fputs(kActionText, stdout);
    std::fputs(kDocumentText, stdout);
    std::fputs(kStatusText, stdout);
    return 0;
}

// Says why, its outside text (a document's name, the scheduler's words)
// escaped for the terminal.
int Fail(const std::string& message, int status = kFailed) {
    std::fprintf(stderr, "lumaprex-print: %s\n", platform::TerminalText(message).c_str());
    return status;
}

// The start of a message on a print that failed: "cannot print DOCUMENT: ",
// or "cannot print: " without a document.
std::string CannotPrint(const Options& options) {
    return "cannot print" + (options.document.empty() ? "" : " " + options.document) + ": ";
}

std::optional<platform::PMOrientation> ParseOrientation(std::string_view text) {
    if (text == "portrait") return platform::PMOrientation::Portrait;
    if (text == "landscape") return platform::PMOrientation::Landscape;
    if (text == "reverse-portrait") return platform::PMOrientation::ReversePortrait;
    if (text == "reverse-landscape") return platform::PMOrientation::ReverseLandscape;
    return std::nullopt;
}

// Whether the text is a whole number, a minus allowed: a count the host
// understands, whatever the copies field makes of it.
bool WholeNumber(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<int> ParseCopies(std::string_view text) {
    int copies = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), copies);
    if (error != std::errc() || end != text.data() + text.size() || copies < 1 || copies > kMostCopies) return std::nullopt;
    return copies;
}

// Why the host cannot do the action on a pane, as an action of its own or
// as a user's command; "" when it can.
std::string WhyNoHostAction(std::string_view action) {
    if (action == "show" || action.starts_with("show ") || action == "help" || action == "print") return "";
    std::string why;
    return platform::ReadScriptCommand(action, why) ? "" : "--do " + why;
}

// The options that take a value.
constexpr std::string_view kValueOptions[] = {"--printer", "--title", "--copies", "--orientation", "--ppd",
                                              "--bundle",  "--module", "--templates", "--do"};

// Takes the option's value into the options; why not, naming the option, or
// "" once taken.
std::string TakeOption(std::string_view option, const std::string& value, Options& options) {
    if (option == "--printer") options.printer = value;
    else if (option == "--title") options.title = value;
    else if (option == "--ppd") options.ppd = value;
    else if (option == "--bundle") options.bundle = value;
    else if (option == "--module") options.module = value;
    else if (option == "--templates") platform::SetSaveFolder(value);
    else if (option == "--do") {
        if (std::string why = WhyNoHostAction(value); !why.empty()) return why;
        options.actions.push_back(value);
    } else if (option == "--copies") {
        if (!WholeNumber(value)) return "--copies \"" + value + "\" is no number";
        options.copies = ParseCopies(value);
    } else if (option == "--orientation") {
        options.orientation = ParseOrientation(value);
        if (!options.orientation) return "--orientation \"" + value + "\" is none of the four";
    } else {
        return "\"" + std::string(option) + "\" is no option the host takes";
    }
    return "";
}

// Why the host does not understand the command line, naming the argument it
// refused: an unknown option, one without its value, an action the host
// cannot do, a copies count that is no number, a second document; "" when it
// understands it. Options end at "--", after which comes the document, such
// as one whose name starts with a dash.
std::string RefusedArgument(int argc, char** argv, Options& options) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
        } else if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            if (!options.document.empty()) return "\"" + std::string(argument) + "\" is a second document";
            options.document = argument;
        } else if (argument == "--show" || argument == "--help") {
            (argument == "--show" ? options.show : options.help) = true;
        } else if (std::ranges::find(kValueOptions, argument) == std::end(kValueOptions)) {
            return "\"" + std::string(argument) + "\" is no option (a document whose name starts with - follows --)";
        } else if (i + 1 >= argc) {
            return std::string(argument) + " wants a value";
        } else if (std::string why = TakeOption(argument, argv[++i], options); !why.empty()) {
            return why;
        }
    }
    return "";
}

// The queue's PPD for the dialog, as the scheduler keeps it; none when the
// host was given a PPD, or the scheduler cannot give it. Why the dialog
// cannot show without it goes to failure: the scheduler did not answer in
// time, or its copy could not be written (TMPDIR full, say), which the
// dialog would take for a queue without the driver's PPD.
std::unique_ptr<QueuePpd> DialogPpd(const Options& options, std::string& failure) {
    if (!options.ppd.empty()) return nullptr;
    const SchedulerConnection scheduler;
    auto ppd = std::make_unique<QueuePpd>(scheduler, options.printer);
    if (!ppd->notWritten().empty()) failure = ppd->notWritten();
    else if (ppd->file().empty() && scheduler.timedOut()) failure = scheduler.failure();
    return ppd;
}

// What the application knows of the job, as the dialog's host callback.
void FillHost(const Options& options, const std::string& ppd, platform::PrintDialogHost& host) {
    host.printer = platform::Printer{options.printer};
    host.settings->values.set(kCopiesSetting, options.copies.value_or(1));
    if (options.title) host.settings->jobName = *options.title;
    else if (!options.document.empty()) host.settings->jobName = std::filesystem::path(options.document).filename().string();
    host.format->orientation = options.orientation.value_or(platform::PMOrientation::Portrait);
    if (!ppd.empty()) host.session->ppd = platform::OpenPPDFile(ppd);
}

// How often the host asks after the document's job.
constexpr std::chrono::milliseconds kJobPoll{100};

// Why the host stops waiting for a job in that state that has not ended:
// it is held, the queue is stopped, or the bound ran out; "" while it is
// worth waiting for.
std::string NotPrintedYet(const SchedulerConnection& scheduler, const std::string& uri, int state) {
    if (state == IPP_JSTATE_HELD) return "held";
    if (state == IPP_JSTATE_PENDING && scheduler.queueState(uri) == IPP_PSTATE_STOPPED) return "the queue is stopped";
    if (!scheduler.pastDeadline()) return "";
    if (state == IPP_JSTATE_PENDING) return "pending";
    return "still printing after " + std::to_string(kSchedulerWait.count()) + " s";
}

// What the host says of a job the queue ended otherwise than completed:
// what the scheduler says of it, the reasons for its state and its message.
// The scheduler puts "Filter failed" over the filter's own reason at times,
// and aborts a job it cannot convert (a banner page, a document over a size
// bound of a filter line) without a message; the reason is then in its
// error log alone.
std::string EndedAccount(const std::string& id, const JobStatus& status) {
    const int state = status.state;
    if (state == IPP_JSTATE_STOPPED && status.message == "Filter failed") {
        return "the queue's ticket filter stopped " + id + "; the scheduler's error log says why";
    }
    const std::string ended = state == IPP_JSTATE_STOPPED ? "stopped" : ippEnumString("job-state", state);
    const std::string said = status.reasons.empty() ? "" : " (" + status.reasons + ")";
    return "the queue " + ended + " " + id + said + (status.message.empty() ? "" : ": " + status.message) +
           (state == IPP_JSTATE_ABORTED && status.message.empty() ? "; the scheduler's error log says why" : "");
}

// Why a command job of the document's ticket, which the queue runs ahead of
// it, did not store that ticket: the last such job of this user before the
// document was stopped or ended, or has not completed. "" when it completed,
// or the queue no longer lists one, or the scheduler did not answer. The
// host does not learn the id of the job the pane sent: this may be another
// dialog's job of the same ticket.
std::string CommandJobAccount(const SchedulerConnection& scheduler, const std::string& uri, const std::string& queue,
                              int job, const std::string& ticketName) {
    const auto [command, status] = scheduler.lastJobBefore(uri, job, kCommandJobName, kTicketNameOption, ticketName);
    if (command == 0 || status.state == IPP_JSTATE_COMPLETED) return "";
    const std::string ended = status.state >= IPP_JSTATE_STOPPED
                                  ? std::string("was ") + (status.state == IPP_JSTATE_STOPPED
                                                               ? "stopped"
                                                               : ippEnumString("job-state", status.state))
                                  : "has not completed";
    return "its command job " + queue + "-" + std::to_string(command) + " " + ended +
           (status.message.empty() ? "" : ": " + status.message);
}

// Why the queue's PPD, read once the document printed, may have carried it
// around the ticket filter: it has no PPD, or other filter lines than the
// driver's own; "" when it has those alone. The PPD may have changed only
// after the document printed, or behind the scheduler's back, which the host
// cannot tell apart.
std::string FilterLinesAccount(const QueuePpd& queuePpd, ppd_file_t* ppd) {
    std::string reason = "the queue has no PPD";
    return !queuePpd.file().empty() && FiltersAreTheDriversOwn(ppd, reason) ? "" : reason;
}

// The queue the job printed on, as its status names it: the resource of its
// printer URI, such as "/printers/Lumaprex"; "" when there is none.
std::string QueueOfJob(const JobStatus& status) {
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, status.printerUri.c_str(), scheme, sizeof scheme, user, sizeof user,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK) {
        return "";
    }
    return resource;
}

// Whether the job printed on the queue, which the scheduler names whatever
// the case of its name; one moved to another printed there.
bool PrintedOnTheQueue(const JobStatus& status, const std::string& queue) {
    return strcasecmp(QueueOfJob(status).c_str(), ("/printers/" + queue).c_str()) == 0;
}

// What the host can see of why it cannot take the queue's PPD for the word
// that the last attempt at printing the document went behind its ticket, the
// first of: the job moved to another queue, a command job of its ticket that
// did not store it (which may be another dialog's), filter lines of the PPD
// that are not the driver's (a receipt may be from an attempt through them
// before they changed), the receipt of an earlier attempt, a later
// document's receipt in the place of its own; "" when none of these holds
// and the PPD holds the expected receipt, that of its last attempt.
std::string NoReceiptAccount(const SchedulerConnection& scheduler, const std::string& queue, const JobStatus& status,
                             const QueuePpd& queuePpd, ppd_file_t* ppd, const Receipt& expected) {
    const int job = expected.job;
    const std::optional<Receipt> receipt = ReadReceipt(ppd, job);
    const bool onTheQueue = PrintedOnTheQueue(status, queue);
    const std::string filterLines = FilterLinesAccount(queuePpd, ppd);
    if (onTheQueue && filterLines.empty() && receipt == expected) return "";
    if (!onTheQueue) return "the scheduler moved it to " + QueueOfJob(status);
    if (std::string account = CommandJobAccount(scheduler, LocalQueueUri(queue), queue, job, expected.ticket);
        !account.empty()) {
        return account;
    }
    if (!filterLines.empty()) return filterLines;
    if (receipt && receipt->job == job && receipt->token == expected.token && receipt->ticket == expected.ticket) {
        return "the queue's ticket filter reported an earlier attempt at printing it, not the last: the scheduler "
               "printed it again (once the queue changed, or once the scheduler restarted)";
    }
    if (receipt && receipt->job > job) {
        return "the place of its receipt holds that of a later document, " + queue + "-" +
               std::to_string(receipt->job);
    }
    return "the queue's ticket filter left no receipt for it: the scheduler may have sent it around that filter, "
           "through filter lines it read before they changed, run a program ahead of it (a pre-filter) that handed "
           "it what it printed, or failed to write the receipt into the PPD";
}

// Once the document printed: 0 when the queue's ticket filter left the
// receipt of the last attempt at printing this very document, naming its
// token and its ticket, on this queue, whose PPD still has the driver's
// filter lines alone; that is the one word that it printed behind its
// ticket. Otherwise kNotSeenPrinted with what the host can see of why.
int CheckReceipt(const SchedulerConnection& scheduler, const std::string& queue, int job,
                 const std::string& ticketName, const std::string& token, const JobStatus& status) {
    const std::string id = queue + "-" + std::to_string(job);
    const QueuePpd queuePpd(scheduler, queue);
    if (!queuePpd.answered()) {
        return Fail(id + " printed, but whether behind its ticket is unknown: " + scheduler.failure(), kNotSeenPrinted);
    }
    ppd_file_t* ppd = queuePpd.file().empty() ? nullptr : ppdOpenFile(queuePpd.file().c_str());
    const Receipt expected{.job = job, .started = status.started, .token = token, .ticket = ticketName};
    const std::string account = NoReceiptAccount(scheduler, queue, status, queuePpd, ppd, expected);
    ppdClose(ppd);
    return account.empty() ? 0 : Fail(id + " may have printed without its ticket: " + account, kNotSeenPrinted);
}

// Waits for the document's job to end, as an application's print progress
// does: 0 once it printed and the ticket filter left its receipt. 1, saying
// why, when the queue ended it otherwise; a job the queue stopped is canceled,
// so that it does not print later without its ticket. kNotSeenPrinted, saying
// why, when the host stops waiting first (the job held, the queue stopped, the
// bound run out), the scheduler does not answer for the job within the bound
// (a scheduler that restarts is asked again) or no longer knows it, or the
// queue's ticket filter left no receipt for it.
int WaitForDocument(const std::string& queue, int job, const std::string& ticketName, const std::string& token) {
    const SchedulerConnection scheduler;
    const std::string uri = LocalQueueUri(queue);
    const std::string id = queue + "-" + std::to_string(job);
    for (;;) {
        const JobStatus status = scheduler.jobStatus(uri, job);
        const int state = status.state;
        if (state == 0 && scheduler.unanswered() && !scheduler.pastDeadline()) {
            std::this_thread::sleep_for(kJobPoll);
            continue;
        }
        if (state == 0) return Fail("the fate of " + id + " is unknown: " + scheduler.failure(), kNotSeenPrinted);
        if (state == IPP_JSTATE_COMPLETED) return CheckReceipt(scheduler, queue, job, ticketName, token, status);
        if (state >= IPP_JSTATE_STOPPED) {
            const bool canceled = state == IPP_JSTATE_STOPPED && scheduler.cancelJob(uri, job);
            return Fail(EndedAccount(id, status) + (canceled ? "; the host canceled it" : ""));
        }
        if (const std::string why = NotPrintedYet(scheduler, uri, state); !why.empty()) {
            return Fail("stopped waiting for " + id + ", which has not printed: " + why, kNotSeenPrinted);
        }
        std::this_thread::sleep_for(kJobPoll);
    }
}

// Sends the document, as the host checked it, to the queue with the print
// settings as job options and a receipt token of its own, over a connection
// whose waits end by the bound, under the job name the scheduler keeps for
// its title; prints the job's id as lp does and waits for the job. A
// scheduler that stops answering gets nothing half-sent, and neither does
// one while the document changes: the connection closes and the scheduler
// drops the request.
int PrintDocument(const Options& options, const DocumentToSend& document, const platform::PrintSettings& settings) {
    cups_option_t* jobOptions = nullptr;
    int count = 0;
    for (const auto& [key, value] : settings.values) {
        const std::string text = key == kCopiesSetting ? platform::FormatInteger(value.integerValue()) : value.text();
        if (!text.empty()) count = cupsAddOption(key == kCopiesSetting ? "copies" : key.c_str(), text.c_str(), count, &jobOptions);
    }
    const std::string token = NewReceiptToken();
    count = cupsAddOption(kReceiptOption, token.c_str(), count, &jobOptions);
    const std::string title = settings.jobName.value_or(std::filesystem::path(options.document).filename().string());
    SchedulerConnection scheduler;
    const DocumentSource source{document.descriptor(), document.size(),
                                [&document](long long read, std::uint64_t digest) {
                                    return document.whyNotAsChecked(read, digest);
                                }};
    const int job =
        scheduler.printFile(options.printer, source, kPostScriptFormat, SchedulerJobName(title), count, jobOptions);
    cupsFreeOptions(count, jobOptions);
    // A document sent without an answer may have reached the queue.
    if (job == 0 && scheduler.documentSent() && scheduler.unanswered()) {
        return Fail("the fate of " + options.document + " is unknown: " + scheduler.failure(), kNotSeenPrinted);
    }
    if (job == 0) return Fail(CannotPrint(options) + scheduler.failure());
    std::printf("request id is %s-%d\n", options.printer.c_str(), job);
    std::fflush(stdout);
    const platform::Value* ticketName = settings.values.find(kTicketNameOption);
    return WaitForDocument(options.printer, job, ticketName ? ticketName->text() : "", token);
}

// How long the host asks the queue whether a second click can print: the
// pane may have waited its whole bound on a scheduler that did not answer.
constexpr std::chrono::seconds kSecondClickWait{2};

// Whether a second click on Print can print where the pane refused the
// first: not on a queue that it refuses on every click, as the queue now
// stands, a class or one without a PPD or with filter lines of its PPD that
// are not the driver's; a scheduler that did not answer may answer then.
bool SecondClickCanPrint(const std::string& queue) {
    const SchedulerConnection scheduler(kSecondClickWait);
    const QueuePpd queuePpd(scheduler, queue);
    if (!queuePpd.answered()) return true;
    if (scheduler.isClass(LocalQueueUri(queue))) return false;
    ppd_file_t* ppd = queuePpd.file().empty() ? nullptr : ppdOpenFile(queuePpd.file().c_str());
    const bool own = FilterLinesAccount(queuePpd, ppd).empty();
    ppdClose(ppd);
    return own;
}

// Why the queue would refuse a job of the copies asked for, more than its
// copies-supported (the scheduler's MaxCopies, 9999 unless set): the command
// job would store a ticket of that many copies, which the user's next job
// that names no ticket would then receive. A scheduler that does not answer
// within the bound is not given the command job either; one copy every
// queue takes. "" when it takes them.
std::string TooManyCopies(const Options& options, const platform::PrintSettings& settings) {
    const platform::Value* asked = settings.values.find(kCopiesSetting);
    const long long copies = asked ? asked->integerValue() : 1;
    if (copies <= 1) return "";
    const SchedulerConnection scheduler;
    const int most = scheduler.mostCopies(LocalQueueUri(options.printer));
    if (most == 0 && scheduler.timedOut())
        return scheduler.failure() + ", so that how many copies the queue takes is unknown; nothing was sent";
    if (most == 0 || copies <= most) return "";
    return "the queue " + options.printer + " takes at most " + std::to_string(most) + " copies of a job, not " +
           std::to_string(copies) +
           " (the line MaxCopies of the scheduler's cupsd.conf sets the limit); nothing was sent";
}

// What the dialog's print session says of a print the pane did not let
// through for a failure of this machine, not of the queue: a temporary file
// (the command file, a copy of the queue's PPD) that TMPDIR had no room for
// or could not take, which a second click meets again; "" for none.
std::string MachineFailure(const platform::PrintDialogHost& host) {
    const platform::OSStatus error = platform::PMSessionError(host.session ? &*host.session : nullptr);
    if (error == platform::kPrintingDiskFull) return "TMPDIR has no room for the dialog's temporary files";
    if (error == platform::kPrintingIOError) return "the dialog's temporary files cannot be written into TMPDIR";
    return "";
}

// Whether the user clicks Print: an action does, or a document waits.
bool Prints(const Options& options) {
    return !options.document.empty() || std::ranges::find(options.actions, "print") != options.actions.end();
}

// The dialog's Print button: the edit under way ends, then the pane decides.
// True when the print went its way: the dialog printed (or had nothing to
// print) and closed, or the document cannot be read, which is told before
// the dialog sends anything.
bool ClickPrint(platform::PrintDialog& dialog, platform::UserDriver& user, const Options& options,
                const platform::PrintDialogHost& host, int& status) {
    if (!user.endEditing()) {
        status = Fail("cannot print: " + user.lastError());
        return false;
    }
    const DocumentToSend document(options.document);
    if (!options.document.empty() && document.descriptor() < 0) {
        status = Fail(CannotPrint(options) + document.failure());
        return true;
    }
    if (const std::string tooMany = TooManyCopies(options, *host.settings); !tooMany.empty()) {
        status = Fail(CannotPrint(options) + tooMany);
        return true;
    }
    if (!dialog.print()) {
        if (const std::string failed = MachineFailure(host); !failed.empty()) {
            status = Fail(CannotPrint(options) + failed + "; nothing was printed");
            return true;
        }
        std::fputs(SecondClickCanPrint(options.printer)
                       ? "lumaprex-print: the pane did not let the job print; click Print again\n"
                       : "lumaprex-print: the pane did not let the job print\n",
                   stderr);
        status = kPaneRefused;
        return false;
    }
    status = options.document.empty() ? 0 : PrintDocument(options, document, *host.settings);
    return true;
}

// What the user of the stand-in looks at, written out before any message
// that follows it on standard error.
void Show(const platform::View& view) {
    std::fputs(platform::TerminalText(platform::DrawAsText(view), true).c_str(), stdout);
    std::fflush(stdout);
}

// Runs the actions on the shown pane, then the final show and print.
int RunDialog(platform::PrintDialog& dialog, const Options& options, const platform::PrintDialogHost& host) {
    platform::UserDriver user(*dialog.view());
    int status = 0;
    for (auto action = options.actions.begin(); action != options.actions.end(); ++action) {
        if (*action == "show") {
            Show(*dialog.view());
        } else if (action->starts_with("show ")) {
            const platform::View* view = user.find(std::string_view(*action).substr(5));
            if (!view) return Fail("cannot " + *action + ": " + user.lastError());
            Show(*view);
        } else if (*action == "help") {
            if (dialog.pane()->shouldShowHelp()) std::fputs("lumaprex-print: the pane has no help\n", stderr);
        } else if (*action == "print") {
            if (!ClickPrint(dialog, user, options, host, status)) continue;
            // The print went its way: the actions after it are not done.
            if (++action != options.actions.end())
                Fail(std::string(dialog.pane() ? "the host stopped" : "the dialog closed") + " at Print: \"" + *action +
                     "\" and what follows it were not done");
            return status;
        } else if (!user.perform(*action)) {
            return Fail("cannot " + *action + ": " + user.lastError());
        }
    }
    if (options.show && dialog.pane()) Show(*dialog.view());
    if (!options.document.empty() && dialog.pane()) ClickPrint(dialog, user, options, host, status);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const HostTemporaryFolder temporaryFolder;
    Options options;
    if (const std::string why = RefusedArgument(argc, argv, options); !why.empty()) return Usage(why);
    if (options.help) return Help();
    if (!options.copies) return Fail("the copies field takes 1 to " + std::to_string(kMostCopies) + " copies");
    // A print writes the command file, and the queue's PPD, there.
    if (!temporaryFolder.failure().empty() && Prints(options))
        return Fail("cannot print: " + temporaryFolder.failure() + "; nothing was shown or printed");
    std::string reason;
    const std::unique_ptr<platform::PlugInModule> module = platform::PlugInModule::Load(options.module, &reason);
    if (!module) return Fail("cannot load the extension: " + reason);
    const platform::Bundle bundle = platform::Bundle::Open(options.bundle);
    if (!bundle) return Fail("no extension bundle in " + options.bundle);
    std::string noPpd;
    std::unique_ptr<QueuePpd> queuePpd = DialogPpd(options, noPpd);
    if (!noPpd.empty()) return Fail(noPpd + "; nothing was shown or printed");
    platform::PrintDialogHost host;
    FillHost(options, queuePpd ? queuePpd->file() : options.ppd, host);
    // The dialog has read its copy, which would take room in TMPDIR that the
    // print needs.
    queuePpd.reset();
    int status = 0;
    {
        const std::unique_ptr<platform::PDEPlugIn> plugIn = module->createPlugIn();
        plugIn->initWithBundle(bundle);
        platform::PrintDialog dialog(*plugIn, host);
        if (!dialog.show(platform::kPrintDialogPaneType)) return Fail("the extension shows no pane");
        status = RunDialog(dialog, options, host);
    }
    return status;
}
