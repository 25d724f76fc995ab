/*
 * Builds and queries the JSON value tree. Scalars and texts are first wrapped into a JSON value,
 * and the overloads of AddField and Add then funnel into the one that takes a JSON by value, where
 * the container kind is settled before anything is appended. For objects, keys and list grow in
 * step so that one index serves both. Lookups return pointers into list and answer nullptr instead
 * of failing.
 */
#include "net/json/JSON.h"

#include <string>
#include <utility>

#include "net/json/JSONText.h"

namespace baize::net {

namespace {

JSON MakeNumber(double value) {
    JSON result;
    result.type = JSON::Type::NUMBER;
    result.n = value;
    return result;
}

JSON MakeBool(bool value) {
    JSON result;
    result.type = JSON::Type::BOOL;
    result.b = value;
    return result;
}

}  // namespace

// The result of Parse is dropped here, so a refused text looks the same as the text null; call
// Parse directly to tell them apart.
JSON::JSON(std::string_view text, bool strict) {
    Parse(text, strict);
}

JSON JSON::Create(std::string_view text, bool strict) {
    return JSON(text, strict);
}

// Needed because a string literal would otherwise choose the bool overload: pointer to bool is a
// built-in conversion, string_view a user-defined one.
JSON JSON::Create(const char* text, bool strict) {
    return JSON(text, strict);
}

JSON JSON::Create(Type kind) {
    JSON result;
    result.type = kind;
    return result;
}

JSON JSON::Create(bool value) {
    return MakeBool(value);
}

JSON JSON::Create(int value) {
    return MakeNumber(static_cast<double>(value));
}

// Whole numbers above 2^53 may be rounded in a double: 9007199254740993 is stored as
// 9007199254740992.
JSON JSON::Create(std::int64_t value) {
    return MakeNumber(static_cast<double>(value));
}

JSON JSON::Create(float value) {
    return MakeNumber(static_cast<double>(value));
}

JSON JSON::CreateStringObject(std::string_view text) {
    JSON result;
    result.type = Type::STRING;
    result.str = jsontext::Escape(text);
    return result;
}

// A null pointer still yields a STRING, so adding a null text appends an entry, whereas adding a
// null JSON pointer appends none.
JSON JSON::CreateStringObject(const char* text) {
    return CreateStringObject(std::string_view(text != nullptr ? text : ""));
}

void JSON::BecomeObject() {
    if (type == Type::OBJECT) {
        return;
    }
    keys.clear();
    // An array [7,8] receives the keys "0" and "1", so a following AddField("x", 9) makes the
    // third field. Any other kind starts with no fields at all.
    if (type == Type::ARRAY) {
        keys.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            keys.push_back(std::to_string(i));
        }
    } else {
        list.clear();
    }
    type = Type::OBJECT;
}

void JSON::BecomeArray() {
    if (type == Type::ARRAY) {
        return;
    }
    // An object's values become the items; arrays carry no keys.
    if (type != Type::OBJECT) {
        list.clear();
    }
    keys.clear();
    type = Type::ARRAY;
}

JSON& JSON::AddField(std::string_view name, JSON value) {
    BecomeObject();
    keys.emplace_back(name);
    list.push_back(std::move(value));
    return *this;
}

// The copy is made before the list grows, so value may point at a child of this same container.
JSON& JSON::AddField(std::string_view name, const JSON* value) {
    if (value == nullptr) {
        return *this;
    }
    return AddField(name, JSON(*value));
}

JSON& JSON::AddField(std::string_view name, bool value) {
    return AddField(name, MakeBool(value));
}

JSON& JSON::AddField(std::string_view name, int value) {
    return AddField(name, Create(value));
}

JSON& JSON::AddField(std::string_view name, std::int64_t value) {
    return AddField(name, Create(value));
}

JSON& JSON::AddField(std::string_view name, float value) {
    return AddField(name, Create(value));
}

JSON& JSON::AddField(std::string_view name, std::string_view value) {
    return AddField(name, CreateStringObject(value));
}

JSON& JSON::AddField(std::string_view name, const char* value) {
    return AddField(name, CreateStringObject(value));
}

JSON& JSON::Add(JSON value) {
    BecomeArray();
    list.push_back(std::move(value));
    return *this;
}

JSON& JSON::Add(const JSON* value) {
    if (value == nullptr) {
        return *this;
    }
    return Add(JSON(*value));
}

JSON& JSON::Add(bool value) {
    return Add(MakeBool(value));
}

JSON& JSON::Add(int value) {
    return Add(Create(value));
}

JSON& JSON::Add(float value) {
    return Add(Create(value));
}

JSON& JSON::Add(std::string_view value) {
    return Add(CreateStringObject(value));
}

JSON& JSON::Add(const char* value) {
    return Add(CreateStringObject(value));
}

int JSON::Count() const {
    if (type != Type::OBJECT && type != Type::ARRAY) {
        return -1;
    }
    return static_cast<int>(list.size());
}

bool JSON::HasField(std::string_view name) const {
    return GetField(name) != nullptr;
}

const JSON* JSON::GetField(std::string_view name) const {
    if (type != Type::OBJECT) {
        return nullptr;
    }
    // Both vectors are public and could differ in length; the shorter one bounds the search.
    const std::size_t count = keys.size() < list.size() ? keys.size() : list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Names compare in stored form: a key parsed with an escape sequence is found only by the
        // same sequence, undecoded.
        if (keys[i] == name) {
            return &list[i];
        }
    }
    return nullptr;
}

JSON* JSON::GetField(std::string_view name) {
    // as_const selects the const overload; without it this would call itself.
    return const_cast<JSON*>(std::as_const(*this).GetField(name));
}

const JSON* JSON::operator[](int index) const {
    if (type != Type::OBJECT && type != Type::ARRAY) {
        return nullptr;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

JSON* JSON::operator[](int index) {
    return const_cast<JSON*>(std::as_const(*this)[index]);
}

}  // namespace baize::net
