/*
 * Keeps named values and prepared answers to calculator expressions. define() gives a new name the
 * next id, check() turns a name into that id, and get() and set() work by id from then on.
 * Expressions are matched by their exact text and never evaluated. Names and expressions that
 * check() and calculate() cannot find are recorded once each.
 */
#include "host/named_variables.h"

#include <algorithm>

namespace zt6k {

void NamedVariables::define(const std::string& name, double value) {
    auto it = ids_.find(name);
    if (it != ids_.end()) {
        values_[it->second] = value;
        return;
    }
    // The id is the index shared by names_, values_ and set_counts_, so the three must grow
    // together. The size is read before the push, which gives the first name id 0.
    ids_[name] = static_cast<int32_t>(names_.size());
    names_.push_back(name);
    values_.push_back(value);
    set_counts_.push_back(0);
}

std::optional<double> NamedVariables::value(const std::string& name) const {
    auto it = ids_.find(name);
    if (it == ids_.end()) return std::nullopt;
    return values_[it->second];
}

size_t NamedVariables::sets(const std::string& name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? 0 : set_counts_[it->second];
}

void NamedVariables::set_calculator(const std::string& expression, double result) { calculator_[expression] = result; }

std::optional<double> NamedVariables::calculator(const std::string& expression) const {
    auto it = calculator_.find(expression);
    if (it == calculator_.end()) return std::nullopt;
    return it->second;
}

// The module asks for ids and expressions every frame: these lookups compare
// in place rather than build a std::string key, and note an unknown name once.
int32_t NamedVariables::check(const char* name) {
    if (!name) return -1;
    for (size_t id = 0; id < names_.size(); ++id)
        if (names_[id] == name) return static_cast<int32_t>(id);
    if (std::find(unknown_names_.begin(), unknown_names_.end(), name) == unknown_names_.end())
        unknown_names_.push_back(name);
    return -1;
}

double NamedVariables::get(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= values_.size()) return 0.0;
    return values_[id];
}

void NamedVariables::set(int32_t id, double value) {
    if (id < 0 || static_cast<size_t>(id) >= values_.size()) return;
    values_[id] = value;
    // Only writes by id are counted; define() changes a value without touching the count that
    // sets() reports.
    ++set_counts_[id];
}

// Returns 1 for a known expression and 0 otherwise, in which case *result keeps what the caller
// had there. A null result pointer just asks whether the expression is known.
int32_t NamedVariables::calculate(const char* expression, double* result) {
    if (!expression) return 0;
    auto it = std::find_if(calculator_.begin(), calculator_.end(),
                           [expression](const auto& answer) { return answer.first == expression; });
    if (it == calculator_.end()) {
        if (std::find(unknown_expressions_.begin(), unknown_expressions_.end(), expression) ==
            unknown_expressions_.end())
            unknown_expressions_.push_back(expression);
        return 0;
    }
    if (result) *result = it->second;
    return 1;
}

} // namespace zt6k
