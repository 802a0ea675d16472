// The template and summary pane: its life cycle, the template list with its
// actions, and the data source of both tables.
#include "templateController.h"

#include <algorithm>
#include <set>

#include "AlertPanel.h"
#include "OpenPanel.h"
#include "PropertyList.h"
#include "SavePanel.h"
#include "TemplateFileSize.h"

namespace {

// Every post of this name makes the pane rebuild its summary list through
// listenForUpdateSummaryList; registerUpdateSummaryList subscribes to it from the constructor.
constexpr char kUpdateListNotification[] = "templateController::updateList";
// selectApplyTemplate posts this name with the selected template's path as the note's object.
constexpr char kLoadSettingsNotification[] = "zqController::LoadSettings";

// Why a template was not saved: larger than a template may be, or not
// written.
constexpr int kTemplateTooLargeLabel = 17310;
// These are string IDs looked up through getNSStringWithID. saveTemplate picks
// kTemplateTooLargeLabel only when the write reports TooLarge, and this one for any other failure.
constexpr int kTemplateNotWrittenLabel = 17311;

// The template list's column: never narrower than this.
constexpr int kTemplateColumnMinWidth = 80;

}  // namespace

templateController::templateController() : OptionPane("templateController", "", kTemplateLabels) {
    // The one pane that starts with a dictionary: a template saved before
    // the first settings arrive holds no groups.
    _jobFeatureDict = platform::Dictionary();
    declareOutletsAndActions();
    registerUpdateSummaryList();
    registerForJobFeatureUpdate(kTemplateSettingsNotification);
    initPunchPatterns();
}

void templateController::declareOutletsAndActions() {
    declareOutlet("applytemplate", applytemplate);
    declareOutlet("opentemplate", opentemplate);
    declareOutlet("savetemplate", savetemplate);
    declareOutlet("deleteTemplate", deleteTemplate);
    declareOutlet("deleteAllTemplate", deleteAllTemplate);
    declareOutlet("resetFactory", resetFactory);
    declareOutlet("summaryListView", summaryListView);
    declareOutlet("templateListView", templateListView);
    declareOutlet("templateTabView", templateTabView);
    declareOutlet("versionText", versionText);
    declareOutlet("copyRightString", copyRightString);
    declareOutlet("legalText", legalText);
    declareOutlet("licenseButton", licenseButton);
    declareOutlet("licenseView", licenseView);
    declareOutlet("buildText", buildText);
    declareOutlet("oemString", oemString);
    declareOutlet("aboutButton", aboutButton);
    declareAction("selectOpenTemplate:", &templateController::selectOpenTemplate);
    declareAction("selectSaveTemplate:", &templateController::selectSaveTemplate);
    declareAction("selectApplyTemplate:", &templateController::selectApplyTemplate);
    declareAction("selectDeleteTemplate:", &templateController::selectDeleteTemplate);
    declareAction("selectDeleteAllTemplate:", &templateController::selectDeleteAllTemplate);
    declareAction("selectResetFactory:", &templateController::selectResetFactory);
    declareAction("selectAboutButton:", &templateController::selectAboutButton);
    declareAction("selectLicense:", &templateController::selectLicense);
}

void templateController::registerUpdateSummaryList() {
    observe(kUpdateListNotification, [this](const auto& note) { listenForUpdateSummaryList(note); });
}

void templateController::listenForUpdateSummaryList(const platform::Notification&) { updateSummaryList(); }

void templateController::awakeFromNib() {
    if (summaryListView) {
        // The summary columns are identified "0" and "1", the same numbers
        // objectValueForTableColumn reads back with ReadInt to choose the first or second half of
        // a summary pair.
        const std::pair<const char*, int> headers[] = {{"0", 13113}, {"1", 13114}};
        for (const auto& [identifier, label] : headers) {
            if (platform::TableColumn* column = summaryListView->tableColumnWithIdentifier(identifier)) {
                column->title = getNSStringWithID(label);
                column->headerEditable = false;
            }
        }
    }
    showBuildAndProduct();
    // The template column starts at 120 wide and never below 80; addTemplateItem later resizes it
    // to fit the widest listed path.
    if (platform::TableColumn* column = templateListView ? templateListView->tableColumnWithIdentifier("0") : nullptr) {
        column->minWidth = kTemplateColumnMinWidth;
        column->width = 120;
        column->title = getNSStringWithID(13009);
    }
    // Buttons are set from whatever templateList holds when the nib loads, so an empty list leaves
    // apply and both deletes disabled.
    enableDeleteButtons();
    setTitlesAndToolTips();
}

// Template list --------------------------------------------------------------

void templateController::selectOpenTemplate(platform::Control&) {
    // A cancelled panel yields no path and nothing is added. A path already listed is ignored by
    // addTemplateItem.
    if (const std::optional<std::string> path = platform::RunOpenPanel()) addTemplateItem(*path);
}

void templateController::selectSaveTemplate(platform::Control&) {
    // The default file name offered by the panel is the string with ID 10106, and it is kept in
    // _savefileName.
    _savefileName = getNSStringWithID(10106);
    const std::optional<std::string> path = platform::RunSavePanel(_savefileName);
    // Only a template that saveTemplate wrote is listed. A cancelled panel or a failed write adds
    // nothing.
    if (path && saveTemplate(*path)) addTemplateItem(*path);
}

// A template that cannot be written, or that is larger than the bridge
// applies, is not written or listed: applying it could only fail later, far
// from the save that went wrong.
bool templateController::saveTemplate(const std::string& path) {
    // error starts as None, so a failure that leaves it untouched still gets the not-written label
    // rather than the too-large one.
    platform::PropertyListError error = platform::PropertyListError::None;
    if (platform::WritePropertyListFile(path, platform::Value(*_jobFeatureDict), &error, kMaxTemplateFileSize))
        return true;
    const int label = error == platform::PropertyListError::TooLarge ? kTemplateTooLargeLabel : kTemplateNotWrittenLabel;
    // The alert text has the chosen path filled into the label's placeholder.
    showAlert(platform::FillIn(getNSStringWithID(label), {path}));
    return false;
}

void templateController::selectApplyTemplate(platform::Control&) {
    const int row = selectedTemplate();
    // selectedTemplate returns -1 both for no selection and for a row outside templateList, so the
    // indexing below stays in range.
    if (row < 0) return;
    platform::NotificationCenter::Default().post(kLoadSettingsNotification, templateList[static_cast<std::size_t>(row)]);
}

void templateController::selectDeleteTemplate(platform::Control&) {
    const int row = selectedTemplate();
    if (row < 0) return;
    // Erasing by row is safe only because selectedTemplate has already bounded the row. The list
    // is reloaded right after, so the view never shows rows that no longer exist.
    templateList.erase(templateList.begin() + row);
    reloadTemplateList();
    enableDeleteButtons();
}

void templateController::selectDeleteAllTemplate(platform::Control&) {
    // An empty list returns early, skipping a pointless reload and button update.
    if (templateList.empty()) return;
    templateList.clear();
    reloadTemplateList();
    enableDeleteButtons();
}

void templateController::selectResetFactory(platform::Control&) {
    platform::Alert alert(getNSStringWithID(16037), getNSStringWithID(10001), getNSStringWithID(10105));
    alert.informational = true;
    // Only the default answer posts the factory reset; any other answer leaves settings untouched.
    if (platform::RunAlert(alert) == platform::AlertAnswer::Default) {
        platform::NotificationCenter::Default().post(kFactoryResetNotification);
    }
}

void templateController::addTemplateItem(const std::string& path) {
    // A duplicate returns before anything changes: no width update, no reload, no reselection.
    if (std::find(templateList.begin(), templateList.end(), path) != templateList.end()) return;
    templateList.push_back(path);
    enableDeleteButtons();
    int width = kTemplateColumnMinWidth;
    // The width is the largest of 80 and each path's getMaxStringWidth result, given the running
    // width. For example, measured widths of 60 and 150 give 150.
    for (const std::string& listed : templateList) width = std::max(width, getMaxStringWidth(listed, width));
    if (platform::TableColumn* column = templateListView ? templateListView->tableColumnWithIdentifier("0") : nullptr) {
        column->minWidth = kTemplateColumnMinWidth;
        // maxWidth is pinned to the same value as width, so the column's limits follow the longest
        // path.
        column->width = column->maxWidth = width;
    }
    reloadTemplateList();
    std::set<int> rows;
    // After an add, every listed row is selected, not only the new one; rows runs from 0 to size
    // minus 1.
    for (int row = 0; row < static_cast<int>(templateList.size()); ++row) rows.insert(row);
    if (templateListView) templateListView->selectRowIndexes(rows, true);
}

void templateController::enableDeleteButtons() {
    // Apply and delete need at least one template, but delete-all needs two. With one template
    // listed, delete-all stays disabled.
    enableTemplateButtons(!templateList.empty(), !templateList.empty(), templateList.size() >= 2);
}

void templateController::enableTemplateButtons(bool apply, bool remove, bool removeAll) {
    if (applytemplate) applytemplate->setEnabled(apply);
    if (deleteTemplate) deleteTemplate->setEnabled(remove);
    if (deleteAllTemplate) deleteAllTemplate->setEnabled(removeAll);
}

void templateController::reloadTemplateList() {
    if (templateListView) templateListView->reloadData();
}

int templateController::selectedTemplate() const {
    // With no view, the row is -1. A view row that is negative or at or past templateList's size
    // also becomes -1.
    const int row = templateListView ? templateListView->selectedRow() : -1;
    return row >= 0 && row < static_cast<int>(templateList.size()) ? row : -1;
}

// Tables ---------------------------------------------------------------------

int templateController::numberOfRowsInTableView(platform::TableView& table) {
    switch (table.tag()) {
    // The tag tells the two tables apart; any other tag reports zero rows.
    case kTemplateListTag: return static_cast<int>(templateList.size());
    case kSummaryListTag: return static_cast<int>(_summaryList.size());
    default: return 0;
    }
}

std::string templateController::objectValueForTableColumn(platform::TableView& table,
                                                          const platform::TableColumn& column, int row) {
    // A negative row, an index past either list, or an unknown table gives an empty string rather
    // than touching the vectors.
    if (row < 0) return {};
    const auto index = static_cast<std::size_t>(row);
    if (table.tag() == kTemplateListTag) return index < templateList.size() ? templateList[index] : std::string();
    if (table.tag() != kSummaryListTag || index >= _summaryList.size()) return {};
    // The summary column identifier is parsed as an integer: 0 gives the pair's first string, 1
    // its second, and anything else gives empty.
    switch (platform::ReadInt(column.identifier)) {
    case 0: return _summaryList[index].first;
    case 1: return _summaryList[index].second;
    default: return {};
    }
}

void templateController::tableViewSelectionDidChange(platform::TableView& table) {
    if (table.tag() != kTemplateListTag) return;
    const bool selected = selectedTemplate() >= 0;
    // Any valid selection enables all three buttons, including delete-all with a single template.
    // This differs from enableDeleteButtons, which needs two templates. No selection disables all
    // three.
    enableTemplateButtons(selected, selected, selected);
}
