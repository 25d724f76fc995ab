#pragma once

#include <memory>
#include <string>
#include <vector>

namespace baize::shell {

// Turns a vocabulary text into what a text element shows.
class ITextFormater {
public:
    virtual ~ITextFormater() = default;
    virtual std::string Format(const std::string& preformat) = 0;
};

// BeforeText + text + AfterText, composite-formatted with its own values.
class AppendTextFormater : public ITextFormater {
public:
    AppendTextFormater(std::string BeforeText, std::string AfterText,
                       std::vector<std::string> parameters)
        : BeforeText(std::move(BeforeText)),
          AfterText(std::move(AfterText)),
          parameters(std::move(parameters)) {}
    std::string Format(const std::string& preformat) override;

    std::string BeforeText;
    std::string AfterText;
    std::vector<std::string> parameters;
};

// Each formatter in turn, on the previous one's result.
class CompositeTextFormater : public ITextFormater {
public:
    explicit CompositeTextFormater(std::vector<std::shared_ptr<ITextFormater>> formaters)
        : formaters(std::move(formaters)) {}
    std::string Format(const std::string& preformat) override;

    std::vector<std::shared_ptr<ITextFormater>> formaters;
};

// A text of more than 10 characters with a blank breaks after its first blank.
class SplitTextFormatter : public ITextFormater {
public:
    std::string Format(const std::string& preformat) override;
};

// Upper case by the rules of the user's locale (a UTF-8 locale; C.UTF-8 when there is none).
class ToUpperFormater : public ITextFormater {
public:
    std::string Format(const std::string& preformat) override;
};

}  // namespace baize::shell
