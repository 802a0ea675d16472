// The job-setup pane's life cycle: its outlets, actions and observers, the
// wake-up texts, restoring the controls from the "jobSetup" group, writing
// that group after each accepted change, putting a refused control back,
// the groups of image buttons and termination.
#include "jobSetupController.h"

#include "JSE_Records.h"
#include "NotificationCenter.h"

// PrintButton indexes this table by mode minus one, so the rows must stay in mode order 1 to 6:
// mode 4 reads row 3, the interleave-blank button. The last number of each row is the label
// identifier that the print-mode status text shows.
const jobSetupController::ImageButton jobSetupController::kPrintButtons[6] = {
    {1, &jobSetupController::simplex, "simplex1.icns", "simplex2.icns", 10030},
    {2, &jobSetupController::duplexLongEdge, "duplexlong1.icns", "duplexlong2.icns", 10031},
    {3, &jobSetupController::duplexShortEdge, "duplexshort1.icns", "duplexshort2.icns", 10032},
    {4, &jobSetupController::interleaveBlank, "interleaveblank1.icns", "interleaveblank2.icns", 10033},
    {5, &jobSetupController::interleavePrePrinted, "interleaveprinted1.icns", "interleaveprinted2.icns", 10034},
    {6, &jobSetupController::pamphlet, "pamphlet1.icns", "pamphlet2.icns", 10035},
};

// PaperButton searches these rows by their first number, which is the same tag that kPaperKinds
// uses for each paper. Row order therefore does not matter here, but each tag must appear in both
// tables.
const jobSetupController::ImageButton jobSetupController::kPaperButtons[5] = {
    {2000, &jobSetupController::bodyPaperButton, "bodypaper1.icns", "bodypaper2.icns", 10124},
    {2002, &jobSetupController::frontCoverPaperButton, "frontcover1.icns", "frontcover2.icns", 12061},
    {2004, &jobSetupController::backCoverPaperButton, "backcover1.icns", "backcover2.icns", 12062},
    {2005, &jobSetupController::interleavePaperButton, "interleave1.icns", "interleave2.icns", 13059},
    {2008, &jobSetupController::separatorPaperButton, "separatorpaper1.icns", "separatorpaper2.icns", 10123},
};

// showCoverMode indexes these rows by mode minus one, so the rows stay in mode order 1 to 5.
// enableCover walks every row to switch all five buttons together.
const jobSetupController::ImageButton jobSetupController::kCoverButtons[5] = {
    {1, &jobSetupController::coverPaperNoneButton, "covernone1.icns", "covernone2.icns", 10040},
    {2, &jobSetupController::coverPaperFrontButton, "coverside1.icns", "coverside2.icns", 10041},
    {3, &jobSetupController::coverPaperBackButton, "coverside2_1.icns", "coverside2_2.icns", 10042},
    {4, &jobSetupController::coverPaperBothButton, "coverboth1.icns", "coverboth2.icns", 10043},
    {5, &jobSetupController::coverPaperPrintedButton, "coverpreprinted1.icns", "coverpreprinted2.icns", 10044},
};

// Each paper kind ties a button tag to four things: the feature that undo puts back, the group key
// that updateJobSetupDict writes, and the dictCase that selects that key. Tags 2002 and 2004 are
// tested directly elsewhere to recognise the front and back covers.
const jobSetupController::PaperKind jobSetupController::kPaperKinds[5] = {
    {2000, kFeatureBodyPaper, "bodyPaper", kCaseBodyPaper},
    {2002, kFeatureFrontCoverPaper, "frontCoverPaper", kCaseFrontCoverPaper},
    {2004, kFeatureBackCoverPaper, "backCoverPaper", kCaseBackCoverPaper},
    {2005, kFeatureInterleavePaper, "interleavePaper", kCaseInterleavePaper},
    {2008, kFeatureSeparatorPaper, "separatorPaper", kCaseSeparatorPaper},
};

// Any mode out of range shows as simplex.
const jobSetupController::ImageButton& jobSetupController::PrintButton(int mode) {
    // An out-of-range mode such as 0 or 7 selects index 0, so it gets the simplex row rather than
    // reading past the table.
    return kPrintButtons[mode >= 1 && mode <= 6 ? mode - 1 : 0];
}

const jobSetupController::ImageButton* jobSetupController::PaperButton(int tag) {
    // This is a linear search over five rows, and an unknown tag yields nullptr, which the caller
    // must test.
    for (const ImageButton& row : kPaperButtons)
        if (row.value == tag) return &row;
    return nullptr;
}

// This works the same as PaperButton but over kPaperKinds: the first kind with that tag wins, and
// nullptr means no paper kind has the tag.
const jobSetupController::PaperKind* jobSetupController::PaperKindOf(int tag) {
    for (const PaperKind& kind : kPaperKinds)
        if (kind.tag == tag) return &kind;
    return nullptr;
}

// The name strings must match the names the pane's interface file uses for each outlet and action.
// A control that is not connected leaves its outlet null, which is why every use below tests the
// pointer first.
jobSetupController::jobSetupController() : OptionPane("jobSetupController", "jobSetup", kJobSetupLabels) {
    declareOutlet("simplex", simplex);
    declareOutlet("duplexLongEdge", duplexLongEdge);
    declareOutlet("duplexShortEdge", duplexShortEdge);
    declareOutlet("interleaveBlank", interleaveBlank);
    declareOutlet("interleavePrePrinted", interleavePrePrinted);
    declareOutlet("pamphlet", pamphlet);
    declareOutlet("bodyPaperButton", bodyPaperButton);
    declareOutlet("frontCoverPaperButton", frontCoverPaperButton);
    declareOutlet("backCoverPaperButton", backCoverPaperButton);
    declareOutlet("interleavePaperButton", interleavePaperButton);
    declareOutlet("separatorPaperButton", separatorPaperButton);
    declareOutlet("coverPaperNoneButton", coverPaperNoneButton);
    declareOutlet("coverPaperFrontButton", coverPaperFrontButton);
    declareOutlet("coverPaperBackButton", coverPaperBackButton);
    declareOutlet("coverPaperBothButton", coverPaperBothButton);
    declareOutlet("coverPaperPrintedButton", coverPaperPrintedButton);
    declareOutlet("paperTableView", paperTableView);
    declareOutlet("collateCheckBox", collateCheckBox);
    declareOutlet("proofSet", proofSet);
    declareOutlet("setSeparatorCheckBox", setSeparatorCheckBox);
    declareOutlet("signatureSizeText", signatureSizeText);
    declareOutlet("signatureSizeStepper", signatureSizeStepper);
    declareOutlet("signatureSheet", signatureSheet);
    declareOutlet("signatureMaxSize", signatureMaxSize);
    declareOutlet("printModeText", printModeText);
    declareOutlet("selectPaperText", selectPaperText);
    declareOutlet("coverPaperText", coverPaperText);
    declareOutlet("paperCatalogPathText", paperCatalogPathText);
    declareOutlet("jobsetupTitle", jobsetupTitle);
    declareOutlet("paperCatalogButton", paperCatalogButton);

    declareAction("selectPrintSimplex:", &jobSetupController::selectPrintSimplex);
    declareAction("selectPrintDuplexLongEdge:", &jobSetupController::selectPrintDuplexLongEdge);
    declareAction("selectPrintDuplexShortEdge:", &jobSetupController::selectPrintDuplexShortEdge);
    declareAction("selectPrintInterleaveBlank:", &jobSetupController::selectPrintInterleaveBlank);
    declareAction("selectPrintInterleavePrinted:", &jobSetupController::selectPrintInterleavePrinted);
    declareAction("selectPrintPamphlet:", &jobSetupController::selectPrintPamphlet);
    declareAction("selectCoverNone:", &jobSetupController::selectCoverNone);
    declareAction("selectCoverFront:", &jobSetupController::selectCoverFront);
    declareAction("selectCoverBack:", &jobSetupController::selectCoverBack);
    declareAction("selectCoverBoth:", &jobSetupController::selectCoverBoth);
    declareAction("selectCoverPrinted:", &jobSetupController::selectCoverPrinted);
    declareAction("selectBodyPaper:", &jobSetupController::selectBodyPaper);
    declareAction("selectFrontCoverPaper:", &jobSetupController::selectFrontCoverPaper);
    declareAction("selectBackCoverPaper:", &jobSetupController::selectBackCoverPaper);
    declareAction("selectInterleavePaper:", &jobSetupController::selectInterleavePaper);
    declareAction("selectSeparatorPaper:", &jobSetupController::selectSeparatorPaper);
    declareAction("selectCollate:", &jobSetupController::selectCollate);
    declareAction("selectProof:", &jobSetupController::selectProof);
    declareAction("selectSetSeparator:", &jobSetupController::selectSetSeparator);
    declareAction("selectSignatureStepper:", &jobSetupController::selectSignatureStepper);
    declareAction("selectPaperCatalog:", &jobSetupController::selectPaperCatalog);

    registerForTermination();
    registerForJobFeatureUpdate();
    // Each observer captures this, so notifications reach this object only while it exists.
    observe("jobSetupController::columnSizeUpdate", [this](const auto& note) { listenColumnSizeUpdate(note); });
    observe("jobSetupController::catalogUpdate", [this](const auto& note) { listenPaperCatalogUpdate(note); });
    observe("jobSetupController::FullCatalogPath", [this](const auto& note) { listenPaperCatalogPathUpdate(note); });
    observe("jobSetupController::loadCatalogFailed", [this](const auto& note) { listenLoadPaperCatalogError(note); });
    observe("jobSetupController::loadCatalogComplete", [this](const auto& note) { listenLoadPaperCatalogComplete(note); });
    registerZQController();
}

// The destructor runs the same clean-up as an explicit termination.
jobSetupController::~jobSetupController() { termination(); }

void jobSetupController::awakeFromNib() {
    if (jobsetupTitle) jobsetupTitle->setStringValue(getNSStringWithID(13002));
    static constexpr int kColumnLabels[8] = {10115, 10096, 10097, 10098, 10099, 10072, 13137, 13136};
    if (paperTableView) {
        for (platform::TableColumn& column : paperTableView->tableColumns()) {
            const std::string& id = column.identifier;
            // A column whose identifier is a single digit from "0" to "7" takes the label at that
            // index; for example, "5" becomes label 10072. Any other identifier keeps its title.
            // Every column header is made non-editable either way.
            if (id.size() == 1 && id[0] >= '0' && id[0] <= '7') column.title = getNSStringWithID(kColumnLabels[id[0] - '0']);
            column.headerEditable = false;
        }
    }
    if (proofSet) proofSet->setTitle(getNSStringWithID(10009));
    if (collateCheckBox) collateCheckBox->setTitle(getNSStringWithID(10010));
    if (setSeparatorCheckBox) setSeparatorCheckBox->setTitle(getNSStringWithID(10080));
    if (signatureMaxSize) signatureMaxSize->setStringValue(getNSStringWithID(10083));
    // At wake-up the cover text starts at label 10040, which matches cover mode 1 in
    // kCoverButtons.
    if (coverPaperText) coverPaperText->setStringValue(statusText(10011, 10040));
}

void jobSetupController::termination() {
    _sheets.clear();
    _tempPath.clear();
    _currentCatalogPath.clear();
    // The button groups are cleared so that a later resetButton has no old button to repaint.
    _lastPrint = _lastPaper = _lastCover = {};
    _paperCatalog = PaperTable();
    OptionPane::termination();
}

// Restoring ------------------------------------------------------------------

// Everything is shown as stored, the print mode included, without sending:
// the dictionary holds what the engine holds. A group with nothing in it
// describes no job and is passed over like a missing one.
void jobSetupController::applySettings() {
    // An empty group returns before anything is changed, so every control keeps what it showed.
    if (group().empty()) return;
    // Inside putBack, isPuttingBack() is true, so writeJobSetup writes nothing. The stored values
    // are shown without being sent back into the group or posted.
    putBack([this] {
        if (collateCheckBox) collateCheckBox->setState(storedNumber("collate") == 1);
        // A pamphlet's text names the signature pages shown.
        showStoredSignature();
        const int mode = storedNumber("printingMode");
        // Modes 1 to 5 show as stored; every other value, 0 included, shows as pamphlet (6). This
        // fallback differs from the simplex fallback that PrintButton uses.
        showPrintMode(mode >= 1 && mode <= 5 ? mode : 6);
        if (proofSet) proofSet->setState(storedNumber("proofSet") != 0);
        const bool separator = storedNumber("setSeparator") != 0;
        if (setSeparatorCheckBox) setSeparatorCheckBox->setState(separator);
        enableSeparator(separator);
        if (paperTableView) paperTableView->selectRow(_paperCatalog.findPaperIndex(storedText("bodyPaper")), false);
        // The row is selected first so that bodyPaper() sees the stored body paper selected in the
        // table.
        bodyPaper();
    });
}

int jobSetupController::storedNumber(std::string_view key) const { return group()[key].intValue(); }

std::string jobSetupController::storedText(std::string_view key) const { return group()[key].text(); }

// Putting back ---------------------------------------------------------------

void jobSetupController::undo(int feature) {
    // Each case shows the stored value again. Because this runs inside putBack, nothing is
    // written, and the group stays as it was before the refused change.
    putBack([&] {
        switch (feature) {
            case kFeatureCollate:
                if (collateCheckBox) collateCheckBox->setState(storedNumber("collate") == 1);
                break;
            case kFeatureProofSet:
                if (proofSet) proofSet->setState(storedNumber("proofSet") == 1);
                break;
            case kFeatureSetSeparator: {
                const bool on = storedNumber("setSeparator") == 1;
                if (setSeparatorCheckBox) setSeparatorCheckBox->setState(on);
                enableSeparator(on);
                break;
            }
            // The print-mode text is refreshed after the signature field, because a pamphlet's
            // text ends with that field's text.
            case kFeatureSignaturePages:
                showStoredSignature();
                updatePrintText();
                break;
            default:
                // Any other feature is matched against the paper kinds. A feature that belongs to
                // no kind puts nothing back.
                for (const PaperKind& kind : kPaperKinds)
                    if (kind.feature == feature) updatePaperSelection(kind);
        }
    });
}

// Writing the group ----------------------------------------------------------

void jobSetupController::updateJobSetupDict(int dictCase) {
    // The flag is "1" when the box exists and its state is nonzero, otherwise "0", so a missing
    // check box is written as off.
    const auto flag = [](const platform::Button* box) { return platform::FormatInteger(box && box->state()); };
    switch (dictCase) {
        case kCaseBodyPaper: {
            // With no table, or no selected row, selectedRow gives -1 here, and the body paper is
            // left unwritten.
            const int row = paperTableView ? paperTableView->selectedRow() : -1;
            // The true argument makes writeJobSetup also post the body-paper change to the image
            // pane.
            if (row >= 0) writeJobSetup({{"bodyPaper", _paperCatalog.featureText(row)}}, true);
            return;
        }
        case kCaseFrontCoverPaper:
        case kCaseBackCoverPaper:
        case kCaseInterleavePaper:
        case kCaseSeparatorPaper: {
            const int row = paperTableView ? paperTableView->selectedRow() : -1;
            const std::string name = _paperCatalog.featureText(row);
            for (const PaperKind& kind : kPaperKinds)
                if (kind.dictCase == dictCase) writeJobSetup({{kind.key, name}});
            return;
        }
        case kCaseCollate: return writeJobSetup({{"collate", flag(collateCheckBox)}});
        case kCaseProofSet: return writeJobSetup({{"proofSet", flag(proofSet)}});
        case kCaseSetSeparator: return writeJobSetup({{"setSeparator", flag(setSeparatorCheckBox)}});
        // The mode comes from the selected print button's tag, not from the group.
        case kCasePrintMode: return writeJobSetup({{"printingMode", platform::FormatInteger(selectedPrintMode())}});
        case kCaseSignature: {
            const int pages = signatureSizeText ? signatureSizeText->intValue() : 0;
            // The pages and the sheets derived from them are written in one call, so the group
            // never holds one without the other.
            return writeJobSetup({{"signaturePages", platform::FormatInteger(pages)},
                                  {"sheets", platform::FormatInteger(SignatureSheets(pages))}});
        }
        default:
            // The five cover cases are consecutive from kCaseCoverNone, so the mode is the offset
            // plus 1: kCaseCoverNone + 3 gives mode 4. The front-cover key is used only while the
            // front-cover paper (tag 2002) is selected; otherwise the back-cover key is used.
            if (dictCase >= kCaseCoverNone && dictCase < kCaseCoverNone + 5) {
                const PaperKind* kind = selectedPaperKind();
                const char* key = kind && kind->tag == 2002 ? "frontCoverMode" : "backCoverMode";
                writeJobSetup({{key, platform::FormatInteger(dictCase - kCaseCoverNone + 1)}});
            }
    }
}

void jobSetupController::writeJobSetup(std::initializer_list<std::pair<std::string_view, std::string>> entries,
                                       bool bodyPaper) {
    // Without a dictionary, or while putting back, nothing is written and nothing is posted.
    if (!_jobFeatureDict || isPuttingBack()) return;
    // The group is updated before the posts, so the finishing and image panes receive the
    // dictionary already holding the new entries.
    updateGroup(entries);
    platform::NotificationCenter& center = platform::NotificationCenter::Default();
    center.post("finishingController::applySettings", *_jobFeatureDict);
    if (bodyPaper) center.post("imageController::bodyPaperChange", *_jobFeatureDict);
}

// Image buttons and status texts -----------------------------------------------

void jobSetupController::selectButton(ButtonGroup& group, const ImageButton& row) {
    // The previous button gets its normal image back first, so only one button in the group shows
    // as selected.
    resetButton(group);
    platform::Button* button = this->*row.button;
    changeButtonImage(button, row.selectedImage);
    group.selected = button;
    // The normal image name is remembered so that the next reset can restore this button.
    group.normalName = row.normalImage;
}

void jobSetupController::resetButton(ButtonGroup& group) {
    // Nothing happens before the first selection or after termination has cleared the group.
    if (group.selected && !group.normalName.empty()) changeButtonImage(group.selected, group.normalName);
}

std::string jobSetupController::statusText(int label, int value) const {
    // The result is "label: value"; for example, statusText(10011, 10040) joins the text of label
    // 10011, then ": ", then the text of 10040.
    return getNSStringWithID(label) + ": " + getNSStringWithID(value);
}
