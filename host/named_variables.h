// Named variables and calculator answers: a registry a test or scenario fills,
// which the module reaches through check_named_variable, get/set by id and
// execute_calculator_code. Unknown names get id -1; unknown names and
// expressions are noted once each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zt6k {

class NamedVariables {
public:
    void define(const std::string& name, double value);
    std::optional<double> value(const std::string& name) const;
    size_t sets(const std::string& name) const; // how many times the module wrote it
    const std::vector<std::string>& unknown_names() const { return unknown_names_; }

    void set_calculator(const std::string& expression, double result);
    std::optional<double> calculator(const std::string& expression) const;
    const std::vector<std::string>& unknown_expressions() const { return unknown_expressions_; }

    // The services.
    int32_t check(const char* name);
    double get(int32_t id) const;
    void set(int32_t id, double value);
    int32_t calculate(const char* expression, double* result);

private:
    std::vector<std::string> names_;
    std::map<std::string, int32_t> ids_;
    std::vector<double> values_;
    std::vector<size_t> set_counts_;
    std::vector<std::string> unknown_names_;
    std::map<std::string, double> calculator_;
    std::vector<std::string> unknown_expressions_;
};

} // namespace zt6k
