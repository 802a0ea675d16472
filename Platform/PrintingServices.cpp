// Print settings, page format, printer and session PPD.
#include "PrintingServices.h"

namespace platform {

PPDFile OpenPPDFile(const std::filesystem::path& path) {
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (!ppd) return nullptr;
    // Defaults are marked before the file is handed out, so each holder finds the PPD's default
    // choices already marked.
    ppdMarkDefaults(ppd);
    return PPDFile(ppd, ppdClose);
}

// A missing settings object or out-pointer gives kPrintingNoObject before any lookup, and on
// kPrintingNoValue *value is left as it was.
OSStatus PMPrintSettingsGetValue(const PrintSettings* settings, std::string_view key, Value* value) {
    if (!settings || !value) return kPrintingNoObject;
    const Value* found = settings->values.find(key);
    if (!found) return kPrintingNoValue;
    *value = *found;
    return kPrintingNoError;
}

OSStatus PMPrintSettingsSetValue(PrintSettings* settings, std::string_view key, Value value, bool locked) {
    if (!settings) return kPrintingNoObject;
    // The lock is checked before writing, so a refused call changes nothing, even one that asks to
    // lock again.
    if (settings->locked.count(key)) return kPrintingLocked;
    settings->values.set(key, std::move(value));
    // The key is locked only after the write, so the locking call itself succeeds; nothing here
    // ever unlocks a key.
    if (locked) settings->locked.emplace(key);
    return kPrintingNoError;
}

OSStatus PMPrintSettingsGetJobName(const PrintSettings* settings, std::string* name) {
    if (!settings || !name) return kPrintingNoObject;
    // An unset name gives kPrintingNoValue, while a name set to "" is returned with no error.
    if (!settings->jobName) return kPrintingNoValue;
    *name = *settings->jobName;
    return kPrintingNoError;
}

OSStatus PMGetOrientation(const PageFormat* format, PMOrientation* orientation) {
    if (!format || !orientation) return kPrintingNoObject;
    if (!format->orientation) return kPrintingNoValue;
    *orientation = *format->orientation;
    return kPrintingNoError;
}

// A missing printer and a printer with an empty identifier both give "".
std::string PMPrinterGetID(const Printer* printer) { return printer ? printer->identifier : std::string(); }

ppd_file_t* GetPPDRefFromSession(const PrintSession* session) { return session ? session->ppd.get() : nullptr; }

OSStatus PMSessionSetError(PrintSession* session, OSStatus error) {
    if (!session) return kPrintingNoObject;
    session->error = error;
    return kPrintingNoError;
}

OSStatus PMSessionError(const PrintSession* session) { return session ? session->error : kPrintingNoObject; }

}  // namespace platform
