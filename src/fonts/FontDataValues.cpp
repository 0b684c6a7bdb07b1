// Font descriptor tokens and values: splitting a statement into tokens and lists,
// quoting rules, define lookup and the conversions of arguments to strings, numbers,
// lists and layers.
#include <cctype>

#include "base/StringUtil.h"
#include "fonts/FontData.h"

namespace Vela {

namespace {

// Commas count as whitespace, so (1, 2) and (1 2) parse alike.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == ',';
}

// Null for a null element or a list, so callers test both cases with one check.
const SingleDataElement* AsSingle(const DataElement* element) {
    return element != nullptr && !element->isList ? static_cast<const SingleDataElement*>(element)
                                                  : nullptr;
}

}  // namespace

bool FontData::ParseToList(const std::string& text, ListDataElement* out, bool isSubList,
                           int* pos) {
    // token is the element being built; it is appended to out when its first character arrives and
    // dropped by a separator, so no empty token is made.
    size_t i = pos != nullptr ? size_t(*pos) : 0;
    bool inSingle = false;
    bool inDouble = false;
    SingleDataElement* token = nullptr;
    auto append = [&](char c) {
        if (token == nullptr) {
            token = new SingleDataElement();
            out->Append(token);
        }
        token->value += c;
    };
    while (i < text.size()) {
        char c = text[i++];
        // A backslash is dropped and makes the next character literal, even a quote, separator or
        // bracket, inside quotes too; a trailing one is simply dropped.
        if (c == '\\') {
            if (i < text.size())
                append(text[i++]);
            continue;
        }
        // Quotes are kept in the token so GetValues and IsImmediate can tell quoted text from
        // names: 'a b' becomes one token with its quotes.
        if (c == '\'' && !inDouble) {
            inSingle = !inSingle;
            append(c);
            continue;
        }
        if (c == '"' && !inSingle) {
            inDouble = !inDouble;
            append(c);
            continue;
        }
        if (inSingle || inDouble) {
            append(c);
            continue;
        }
        if (IsSeparator(c)) {
            token = nullptr;
        } else if (c == '(') {
            if (token != nullptr) {
                Error("Unexpected List Start");
                return false;
            }
            // listDepth is a member, so it counts nesting across the recursive calls; it is
            // decremented whether or not the sub-list parsed.
            if (listDepth >= kMaxListDepth) {
                Error("Lists Nested Too Deeply");
                return false;
            }
            auto* sub = new ListDataElement();
            out->Append(sub);
            // The sub-list parse starts after '(' and reports the index after its ')', where this
            // level resumes.
            int subPos = int(i);
            ++listDepth;
            bool parsed = ParseToList(text, sub, true, &subPos);
            --listDepth;
            if (!parsed)
                return false;
            i = size_t(subPos);
        } else if (c == ')') {
            if (!isSubList) {
                Error("Unexpected List End");
                return false;
            }
            if (pos != nullptr)
                *pos = int(i);
            return true;
        } else {
            append(c);
        }
    }
    // At the end of the text an open quote or an unclosed list fails: Define X (1 2 reports an
    // unterminated list.
    if (inSingle) {
        Error("Unterminated Single Quotes");
        return false;
    }
    if (inDouble) {
        Error("Unterminated Double Quotes");
        return false;
    }
    if (isSubList) {
        Error("Unterminated List");
        return false;
    }
    if (pos != nullptr)
        *pos = int(i);
    return true;
}

bool FontData::IsImmediate(const std::string& text) {
    if (text.empty())
        return false;
    unsigned char c = static_cast<unsigned char>(text[0]);
    // A leading digit or sign marks a number and a leading quote marks text; anything else is a
    // define name.
    return std::isdigit(c) || c == '"' || c == '\'' || c == '+' || c == '-';
}

// A doubled quote character inside a quoted token stands for one quote.
std::string FontData::Unquote(const std::string& text) {
    // Text not starting with a quote comes back unchanged; otherwise each quote of the opening
    // kind is removed except one right after a removed one: 'it''s' gives it's.
    if (text.empty() || (text[0] != '\'' && text[0] != '"'))
        return text;
    char quote = text[0];
    std::string result;
    bool previousRemoved = false;
    for (char c : text) {
        if (c == quote && !previousRemoved) {
            previousRemoved = true;
            continue;
        }
        result += c;
        previousRemoved = false;
    }
    return result;
}

DataElement* FontData::Dereference(const std::string& name) {
    // Names match case-insensitively; the pointer stays owned by defineMap until that name is
    // redefined.
    auto found = defineMap.find(StringToUpper(name));
    return found == defineMap.end() ? nullptr : found->second.get();
}

bool FontData::GetValues(ListDataElement* in, ListDataElement* out) {
    // Quoted tokens are unquoted, numbers kept, names replaced by a deep copy of their value (a
    // list included) and sub-lists evaluated recursively; on failure out holds what was done so
    // far.
    out->Clear();
    for (const auto& element : in->values) {
        if (element->isList) {
            auto* sub = new ListDataElement();
            out->Append(sub);
            if (!GetValues(static_cast<ListDataElement*>(element.get()), sub))
                return false;
            continue;
        }
        const std::string& text = AsSingle(element.get())->value;
        if (text.empty())
            continue;
        if (text[0] == '\'' || text[0] == '"') {
            out->Append(new SingleDataElement(Unquote(text)));
        } else if (IsImmediate(text)) {
            out->Append(new SingleDataElement(text));
        } else if (DataElement* value = Dereference(text)) {
            out->Append(value->Duplicate());
        } else {
            Error("Unable to Dereference \"" + text + "\"");
            return false;
        }
    }
    return true;
}

bool FontData::DataToString(DataElement* element, std::string* out) {
    const SingleDataElement* single = AsSingle(element);
    if (single == nullptr)
        return false;
    // A token naming a define takes that define's value, which must be a single token; any other
    // token, an undefined bare name included, yields its own unquoted text.
    if (DataElement* value = Dereference(single->value)) {
        const SingleDataElement* defined = AsSingle(value);
        if (defined == nullptr)
            return false;
        *out = Unquote(defined->value);
        return true;
    }
    *out = Unquote(single->value);
    return true;
}

bool FontData::DataToStringVector(DataElement* element, std::vector<std::string>* out) {
    out->clear();
    ListDataElement evaluated;
    const ListDataElement* list = nullptr;
    // A list argument is evaluated, so names inside it are replaced; a bare name must name a list
    // define, whose entries were already evaluated when it was defined.
    if (element->isList) {
        if (!GetValues(static_cast<ListDataElement*>(element), &evaluated))
            return false;
        list = &evaluated;
    } else {
        const std::string& name = AsSingle(element)->value;
        DataElement* value = Dereference(name);
        if (value == nullptr) {
            Error("Unable to Dereference \"" + name + "\"");
            return false;
        }
        if (!value->isList)
            return false;
        list = static_cast<const ListDataElement*>(value);
    }
    for (const auto& item : list->values) {
        const SingleDataElement* single = AsSingle(item.get());
        // Nested lists are refused: every entry must be a single token.
        if (single == nullptr) {
            out->clear();
            return false;
        }
        out->push_back(single->value);
    }
    return true;
}

bool FontData::DataToIntVector(DataElement* element, std::vector<int>* out) {
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(element, &texts))
        return false;
    // The first entry StringToInt rejects stops the loop, leaving the earlier values in out.
    for (const std::string& text : texts) {
        int value = 0;
        if (!StringToInt(text, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

bool FontData::DataToDoubleVector(DataElement* element, std::vector<double>* out) {
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVector(element, &texts))
        return false;
    for (const std::string& text : texts) {
        double value = 0;
        if (!StringToDouble(text, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

bool FontData::DataToList(DataElement* element, ListDataElement* out) {
    if (element->isList)
        return GetValues(static_cast<ListDataElement*>(element), out);
    DataElement* value = Dereference(AsSingle(element)->value);
    if (value == nullptr || !value->isList)
        return false;
    *out = *static_cast<ListDataElement*>(value);
    return true;
}

bool FontData::DataToLayer(DataElement* element, FontLayer** out) {
    const SingleDataElement* single = AsSingle(element);
    if (single == nullptr)
        return false;
    // The token's text is matched as written, upper-cased; it does not go through defines or
    // Unquote.
    auto found = fontLayerMap.find(StringToUpper(single->value));
    if (found == fontLayerMap.end()) {
        Error("Undefined Layer");
        return false;
    }
    *out = found->second;
    return true;
}

std::string FontData::DataElementToString(const DataElement* element) {
    if (const SingleDataElement* single = AsSingle(element))
        return single->value;
    // Lists are written in brackets with ', ' between entries, nested as they are: (a, (b, c)).
    std::string text = "(";
    const auto* list = static_cast<const ListDataElement*>(element);
    for (size_t i = 0; i < list->Size(); ++i) {
        if (i > 0)
            text += ", ";
        text += DataElementToString(list->At(i));
    }
    return text + ")";
}

}  // namespace Vela
