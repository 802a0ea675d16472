// Working the controls as a user would, and the script commands that name
// those actions.
#include "UserDriver.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "FoundationValues.h"
#include "OpenPanel.h"

namespace platform {

namespace {

// The first visible view of the tree, depth first, whose outlet is the name.
View* FindVisible(View& view, std::string_view name) {
    // A hidden view's children are never searched, even those that are visible themselves.
    if (!view.isVisible()) return nullptr;
    if (view.outlet() == name) return &view;
    for (View* child : view.children()) {
        if (View* found = FindVisible(*child, name)) return found;
    }
    return nullptr;
}

// A whole number of the text, or nothing when it is not one.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a leading minus but no plus or blank; the end check refuses trailing text,
    // so "3x" or "3 " give nothing, as does an empty text.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The text split at its first blank: the word and the rest.
std::pair<std::string_view, std::string_view> Split(std::string_view text) {
    // Only one space separates, so "click  a" splits into "click" and " a", whose name is then
    // empty and refused.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

}  // namespace

// The text is cut at its first two blanks into verb, name and argument; the argument keeps any
// further blanks, so "type note two words" types "two words".
std::optional<ScriptCommand> ReadScriptCommand(std::string_view text, std::string& why) {
    using Verb = ScriptCommand::Verb;
    const auto [verb, rest] = Split(text);
    const auto [name, argument] = Split(rest);
    const auto command = [](Verb read, std::string_view name, std::string_view argument = {}) {
        ScriptCommand named;
        named.verb = read;
        named.name = name;
        named.argument = argument;
        return named;
    };
    const auto refused = [&](const char* reason) -> std::optional<ScriptCommand> {
        // For example "\"jump x\" is no command a user can do"; the text is quoted whole.
        why = "\"" + std::string(text) + "\" " + reason;
        return std::nullopt;
    };
    static constexpr std::string_view kVerbs[] = {"end", "pick", "click", "type", "step", "choose", "select", "tab"};
    if (std::find(std::begin(kVerbs), std::end(kVerbs), verb) == std::end(kVerbs))
        return refused("is no command a user can do");
    // The default ScriptCommand already has the verb kEnd; "end" followed by anything is refused.
    if (verb == "end") return rest.empty() ? std::optional(ScriptCommand{}) : refused("is no command a user can do");
    // Pick takes all after the verb as the path, blanks included, not just the next word.
    if (verb == "pick") return rest.empty() ? refused("names no file to pick") : std::optional(command(Verb::kPick, rest));
    if (name.empty()) return refused("names no control");
    // A click with an argument falls through to the last refusal, while type accepts an empty
    // argument, which deletes the field's selected text.
    if (verb == "click" && argument.empty()) return command(Verb::kClick, name);
    if (verb == "type") return command(Verb::kType, name, argument);
    if (verb == "choose" && !argument.empty()) return command(Verb::kChoose, name, argument);
    if (verb == "tab" && !argument.empty()) return command(Verb::kTab, name, argument);
    if (verb == "step") {
        const auto [direction, times] = Split(argument);
        // Without a count the step is taken once; "step s up 0", "-1" or "2x" fall through to the
        // last refusal.
        const std::optional<int> count = times.empty() ? 1 : Number(times);
        if ((direction == "up" || direction == "down") && count && *count > 0) {
            ScriptCommand step = command(Verb::kStep, name);
            step.up = direction == "up";
            step.count = *count;
            return step;
        }
    }
    if (verb == "select" && !argument.empty()) {
        ScriptCommand select = command(Verb::kSelect, name);
        // Rows are split at commas with no blanks: "0,2" selects rows 0 and 2, while "1,,2" has an
        // empty piece that Number refuses.
        for (std::string_view list = argument; !list.empty();) {
            const std::size_t comma = list.find(',');
            const std::optional<int> row = Number(list.substr(0, comma));
            if (!row || *row < 0) return refused("names no list of rows, counted from 0");
            select.rows.push_back(*row);
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
        return select;
    }
    return refused("is no command a user can do");
}

// Always false, so callers can return fail(...) directly.
bool UserDriver::fail(std::string reason) {
    m_error = std::move(reason);
    return false;
}

// The first part is the first visible match anywhere in the tree, depth first; each later part is
// searched only inside the children of the view found for the part before, never that view itself
// and with no retry on another match. An empty part, as in "pane//field" or a trailing slash, is
// refused.
View* UserDriver::find(std::string_view name) {
    View* scope = nullptr;
    for (std::string_view rest = name;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        View* found = nullptr;
        if (!scope) found = FindVisible(m_root, part);
        for (View* child : scope ? scope->children() : std::vector<View*>()) {
            if ((found = FindVisible(*child, part))) break;
        }
        if (!found || part.empty()) {
            fail("no visible control \"" + std::string(name) + "\"");
            return nullptr;
        }
        scope = found;
        if (slash == std::string_view::npos) return scope;
        rest = rest.substr(slash + 1);
    }
}

// The name is found, then its kind checked, then its enablement, so the error reports the first of
// these that fails; the enablement check applies only when the view is a Control.
template <class T>
T* UserDriver::control(std::string_view name, const char* kind) {
    View* view = find(name);
    if (!view) return nullptr;
    T* typed = dynamic_cast<T*>(view);
    if (!typed) {
        fail("\"" + std::string(name) + "\" is no " + kind);
        return nullptr;
    }
    if (auto* asControl = dynamic_cast<Control*>(view); asControl && !asControl->isEnabled()) {
        fail("\"" + std::string(name) + "\" is disabled");
        return nullptr;
    }
    return typed;
}

// Moving to the field already in editing keeps it without ending it. The field's answer decides: a
// refusal while the field is still enabled and editable puts it back in editing and refuses the
// action, while a field disabled or made read-only meanwhile is left regardless.
bool UserDriver::leaveField(const TextField* next) {
    if (!m_editing || m_editing == next) return true;
    TextField* field = m_editing;
    m_editing = nullptr;
    if (!field->userEndedEditing() && field->isEnabled() && field->isEditable()) {
        m_editing = field;
        return fail("\"" + field->outlet() + "\" keeps the user in it");
    }
    return true;
}

bool UserDriver::endEditing() { return leaveField(); }

bool UserDriver::click(std::string_view name) {
    // The button is checked before editing ends, so a missing or disabled button leaves the field
    // in editing.
    auto* button = control<Button>(name, "button");
    if (!button || !leaveField()) return false;
    button->performClick();
    return true;
}

bool UserDriver::type(std::string_view name, std::string_view text) {
    auto* field = control<TextField>(name, "text field");
    if (!field) return false;
    // Checked before the field in editing is left, so a read-only target leaves that editing under
    // way.
    if (!field->isEditable()) return fail("\"" + std::string(name) + "\" cannot be edited");
    if (!leaveField(field)) return false;
    // Set before any text goes in, so the next action on another control ends this field's editing
    // first.
    m_editing = field;
    // The first character replaces the selected text; an empty text deletes it.
    const std::vector<std::string> characters = Characters(text);
    // Only this path returns the field's answer; the loop below does not check it.
    if (characters.empty()) return field->userChangedText({});
    bool replace = true;
    for (const std::string& character : characters) {
        // Each character is one change: the first replaces the whole text, each later one is
        // appended to the text the field holds after the change before. Typing "ab" into "xy"
        // sends "a", then "ab".
        field->userChangedText((replace ? std::string() : field->stringValue()) + character);
        replace = false;
    }
    return true;
}

bool UserDriver::step(std::string_view name, bool up, int count) {
    auto* stepper = control<Stepper>(name, "stepper");
    if (!stepper || !leaveField()) return false;
    for (int i = 0; i < count; ++i) stepper->performStep(up);
    return true;
}

bool UserDriver::choose(std::string_view name, std::string_view item) {
    View* view = find(name);
    if (!view) return false;
    // A combo box is recognised before any kind check, so a view of neither kind gets the error
    // naming both kinds.
    if (auto* combo = dynamic_cast<ComboBox*>(view)) {
        // Called again, though the view is already known, to check that the combo box is enabled.
        if (!control<ComboBox>(name, "combo box") || !leaveField()) return false;
        const std::vector<std::string>& items = combo->items();
        // Digits are read as an index first, so an item whose text is "2" can only be reached by
        // its index; only text that is no number, or a negative one, is matched by text, the first
        // equal item winning.
        int index = Number(item).value_or(-1);
        for (std::size_t i = 0; index < 0 && i < items.size(); ++i) {
            if (items[i] == item) index = static_cast<int>(i);
        }
        if (index < 0 || index >= combo->numberOfItems()) return fail("\"" + std::string(name) + "\" has no item \"" + std::string(item) + "\"");
        combo->performChoice(index);
        return true;
    }
    auto* matrix = control<Matrix>(name, "combo box or matrix");
    if (!matrix || !leaveField()) return false;
    const std::vector<Button*> cells = matrix->cells();
    int index = Number(item).value_or(-1);
    for (std::size_t i = 0; index < 0 && i < cells.size(); ++i) {
        if (cells[i]->title() == item) index = static_cast<int>(i);
    }
    // An index past the last cell, such as 5 in a matrix of 3 cells, is refused here.
    if (index < 0 || static_cast<std::size_t>(index) >= cells.size()) {
        return fail("\"" + std::string(name) + "\" has no cell \"" + std::string(item) + "\"");
    }
    // A cell can be disabled while its matrix is enabled.
    if (!cells[static_cast<std::size_t>(index)]->isEnabled()) return fail("that cell of \"" + std::string(name) + "\" is disabled");
    matrix->performClickOnCell(index);
    return true;
}

bool UserDriver::selectRows(std::string_view name, const std::vector<int>& rows) {
    auto* table = control<TableView>(name, "table");
    if (!table || !leaveField()) return false;
    // The first click replaces the selection and each later one extends it. Rows are checked as
    // they are clicked, so a bad row after good ones leaves the earlier clicks done.
    bool extend = false;
    for (int row : rows) {
        if (row < 0 || row >= table->numberOfRows()) return fail("\"" + std::string(name) + "\" has no row " + FormatInteger(row));
        table->performClickOnRow(row, extend);
        extend = true;
    }
    return true;
}

bool UserDriver::selectTab(std::string_view name, std::string_view item) {
    auto* tabs = dynamic_cast<TabView*>(find(name));
    // The find has already recorded the reason for a missing name; only a view of another kind
    // needs one here.
    if (!tabs) return m_error.empty() ? fail("\"" + std::string(name) + "\" is no tab view") : false;
    if (!tabs->showsTabs()) return fail("\"" + std::string(name) + "\" shows no tabs to click");
    int index = Number(item).value_or(-1);
    for (int i = 0; index < 0 && i < tabs->numberOfTabViewItems(); ++i) {
        if (tabs->tabViewItemAtIndex(i).label == item) index = i;
    }
    if (index < 0 || index >= tabs->numberOfTabViewItems()) return fail("\"" + std::string(name) + "\" has no tab \"" + std::string(item) + "\"");
    // Editing is ended only once the tab is known to exist, so a bad tab leaves the field in
    // editing.
    if (!leaveField()) return false;
    tabs->selectTabViewItemAtIndex(index);
    return true;
}

bool UserDriver::pick(std::string_view path) {
    // Picking ends no editing and needs no control.
    if (!QueueFilePick(std::string(path))) return fail("\"" + std::string(path) + "\" is no file to pick");
    return true;
}

bool UserDriver::perform(std::string_view command) {
    // Cleared so that lastError tells only of this command; a reading error is written straight
    // into it.
    m_error.clear();
    const std::optional<ScriptCommand> read = ReadScriptCommand(command, m_error);
    if (!read) return false;
    switch (read->verb) {
        case ScriptCommand::Verb::kEnd: return endEditing();
        case ScriptCommand::Verb::kPick: return pick(read->name);
        case ScriptCommand::Verb::kClick: return click(read->name);
        case ScriptCommand::Verb::kType: return type(read->name, read->argument);
        case ScriptCommand::Verb::kStep: return step(read->name, read->up, read->count);
        case ScriptCommand::Verb::kChoose: return choose(read->name, read->argument);
        case ScriptCommand::Verb::kSelect: return selectRows(read->name, read->rows);
        case ScriptCommand::Verb::kTab: return selectTab(read->name, read->argument);
    }
    // Reached only for a verb outside the enumeration.
    return false;
}

}  // namespace platform
