// Checks on the values of a template (see the header).
#include "zqControllerTemplateValues.h"

#include <algorithm>
#include <cmath>

#include "ImageDistanceLimits.h"
#include "JSE_Records.h"
#include "SystemLog.h"
#include "TypedText.h"

namespace template_values {

namespace {

// Pairs a job feature with the inclusive range its number may take; FeatureRange scans these in
// order and takes the first match.
struct FeatureLimit {
    int feature;
    Range range;
};

// The values the panes let the user choose, by feature.
constexpr FeatureLimit kFeatureLimits[] = {
    {kFeatureCopies, {1, 99999}},          {kFeaturePrintingMode, {1, 6}},
    {kFeatureFrontCoverMode, {1, 5}},      {kFeatureBackCoverMode, {1, 5}},
    {kFeatureStatusMode, {1, 4}},          {kFeatureDocumentExit, {1, 6}},
    {kFeatureStaplerPosition, {1, 5}},     {kFeatureLongEdgeFold, {0, 1}},
    {kFeaturePunchPattern, {0, 999}},      {kFeatureSignaturePages, {1, 4000}},
    {kFeatureHalftoneAngle, {30, 180}},    {kFeatureHalftoneFrequency, {60, 600}},
    {kFeatureFinishOrientation, {1, 4}},   {kFeaturePageOrder, {1, 3}},
};

// Bounds are inclusive, so copies of 99999 pass and 100000 fail; the finiteness test keeps NaN and
// infinities out whatever the bounds are.
bool Within(double value, Range range) { return std::isfinite(value) && value >= range.min && value <= range.max; }

// A text as a log line may show it: control characters become blanks.
std::string Shown(std::string text) {
    // Only bytes below 0x20 become blanks; bytes of 0x7F and above, such as those of multibyte
    // characters, pass through unchanged.
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

// What typing leaves in a distance field: an optional minus, digits and at
// most one point, with a digit among them.
bool WholeDecimal(std::string_view text) {
    // Only one leading minus is stripped, so "--1" fails.
    if (text.starts_with('-')) text.remove_prefix(1);
    std::string digits(text);
    // Only the first point is removed, so "1.2.3" still holds one and fails, "." alone leaves
    // nothing and fails, while "-.5" and "5." pass.
    if (const std::size_t point = digits.find('.'); point != std::string::npos) digits.erase(point, 1);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// "-" and "" fail and "-007" passes; length is not limited here, so a long run of digits is left
// to the reader and the range check.
bool WholeNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Range FeatureRange(int feature) {
    for (const FeatureLimit& limit : kFeatureLimits)
        if (limit.feature == feature) return limit.range;
    return kAnyNumber;
}

// What the pane can come to hold, which is a little more than its limits:
// 0.805 to 0.809 inch typed (the field takes five characters) shows and is
// saved as "0.81" once editing ends, and a switch from millimetres leaves
// 0.81 inch, whose 20.57 mm switch back to 0.81. The margins of edge erase
// keep to the pane's limits.
Range AlignmentRange(int unit) {
    const image_limits::Limits reach = image_limits::AlignmentReach(unit);
    return {reach.lowest, reach.highest};
}
Range EraseRange(int unit) {
    const image_limits::Limits limits = image_limits::EdgeErase(unit);
    return {limits.lowest, limits.highest};
}

void Outcome::log(const std::string& line) const {
    if (m_logged) platform::ConsoleLog(line);
}

void Outcome::leaveOut(std::string_view group, std::string_view key, std::string_view why) {
    log("zqController: template value " + std::string(key) + " " + std::string(why) + " and was not applied");
    m_complete = false;
    if (!group.empty()) m_fromEngine.emplace_back(group, key);
}

void Outcome::absent(std::string_view group, std::string_view key) {
    if (!group.empty()) m_fromEngine.emplace_back(group, key);
}

const std::string* Group::stored(std::string_view key) {
    const platform::Value* value = m_values.find(key);
    // An absent key is only noted for the engine and does not make the load incomplete; a present
    // non-text value does.
    if (!value) m_outcome.absent(m_name, key);
    else if (value->kind() != platform::Value::Kind::String) leaveOut(key, "is not a text");
    else return &value->text();
    return nullptr;
}

std::optional<std::int64_t> Group::number(std::string_view key, Range range) {
    const std::string* text = stored(key);
    // No text while the key exists means stored already left it out as a non-text; an absent key
    // goes on and reads as 0.
    if (!text && has(key)) return std::nullopt;
    // With kLeadingInteger the shape check is skipped and the text goes straight to ReadInteger.
    if (text && m_numbers == Numbers::kWhole && !WholeNumber(*text)) {
        leaveOut(key, "= \"" + Shown(*text) + "\" is not a whole number");
        return std::nullopt;
    }
    // An absent key reads as 0, which passes only when the range includes 0: for copies, {1,
    // 99999}, it fails without a log line and the setting keeps its factory value.
    const std::int64_t value = text ? platform::ReadInteger(*text) : 0;
    if (Within(static_cast<double>(value), range)) {
        // The panes show a number as their fields hold it: "024" as 24.
        if (text && m_numbers == Numbers::kWhole && *text != platform::FormatInteger(value)) answeredByEngine(key);
        return value;
    }
    if (text) leaveOut(key, "= \"" + Shown(*text) + "\" is out of range");
    return std::nullopt;
}

std::optional<double> Group::decimal(std::string_view key, Range range, Hold hold) {
    const std::string* text = stored(key);
    if (!text && has(key)) return std::nullopt;
    // An absent key reads as 0.0; a text ReadDecimal cannot read leaves no value and is later
    // reported as "no number" rather than out of range.
    std::optional<double> value = text ? platform::ReadDecimal(*text) : 0.0;
    // The hold runs before the range check, so 1.004 held at two decimals is checked as 1.00.
    if (value && hold) value = hold(*value);
    if (value && Within(*value, range)) return value;
    if (text) leaveOut(key, "= \"" + Shown(*text) + (value ? "\" is out of range" : "\" is no number"));
    return std::nullopt;
}

std::optional<double> Group::wholeDecimal(std::string_view key, Range range, Hold hold) {
    const platform::Value* value = m_values.find(key);
    // The stricter shape applies only to a text; an absent or non-text value goes on to decimal,
    // where stored handles it.
    if (value && value->kind() == platform::Value::Kind::String && !WholeDecimal(value->text())) {
        leaveOut(key, "= \"" + Shown(value->text()) + "\" is no number");
        return std::nullopt;
    }
    return decimal(key, range, hold);
}

std::optional<std::int64_t> Group::oneOf(std::string_view key, std::span<const int> values) {
    const auto value = number(key, kAnyNumber);
    if (!value || std::find(values.begin(), values.end(), *value) != values.end()) return value;
    leaveOut(key, "= \"" + platform::FormatInteger(*value) + "\" is no value the panes give");
    return std::nullopt;
}

// Both an absent key and one left out read as off.
bool Group::flag(std::string_view key) { return number(key, kAnyNumber).value_or(0) != 0; }

std::optional<bool> Group::onOff(std::string_view key) {
    const std::string* text = stored(key);
    // An absent switch is off; a present non-text one has already been left out and gives none.
    if (!text) return has(key) ? std::nullopt : std::optional<bool>(false);
    // Only these exact strings count, so "01" or " 1" is left out.
    if (*text == "0" || *text == "1") return *text == "1";
    leaveOut(key, "= \"" + Shown(*text) + "\" is no value the panes give");
    return std::nullopt;
}

std::optional<std::string> Group::text(std::string_view key, std::string_view ruleKey) {
    return heldText(key, ruleKey, false);
}

std::optional<std::string> Group::textCutToField(std::string_view key, std::string_view ruleKey) {
    return heldText(key, ruleKey, true);
}

std::optional<std::string> Group::heldText(std::string_view key, std::string_view ruleKey, bool cutToField) {
    const std::string* text = stored(key);
    if (!text) return has(key) ? std::nullopt : std::optional<std::string>(std::string());
    const TextRule* rule = TextRuleOf(ruleKey);
    // Without a rule for ruleKey the stored text is taken as it stands.
    if (!rule) return *text;
    AuditedText audited = AuditUserEntry(*text, *rule);
    if (!audited.mended()) return *text;
    // In the cut mode, a text that was only shortened is kept as cut, and the engine answers for
    // the key because the file's text differs; any removed character still leaves the value out.
    if (cutToField && !audited.removed) {
        answeredByEngine(key);
        return std::move(audited.text);
    }
    leaveOut(key, "holds characters or bytes its field does not take");
    return std::nullopt;
}

void Group::leaveOut(std::string_view key, std::string_view why) { m_outcome.leaveOut(m_name, key, why); }

bool PageRange(std::int64_t first, std::int64_t last, std::string_view where, const Outcome& outcome) {
    // Both ends are inclusive and must be in order: 1..kLastPage passes, 3..2 fails; a failure is
    // only logged here and does not mark the outcome incomplete.
    if (first >= 1 && first <= last && last <= kLastPage) return true;
    outcome.log("zqController: template " + std::string(where) + " pages " + std::to_string(first) + ".." +
                std::to_string(last) + " are out of range and were not applied");
    return false;
}

}  // namespace template_values
