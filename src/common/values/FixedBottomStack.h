#pragma once

#include <functional>
#include <stack>
#include <utility>

namespace baize::common {

// A stack whose bottom always reads as a default element (the shop's page history, with the
// lobby page as its bottom). The default element is never stored; pushing an element equal to
// the current top is dropped. The standard stack's own operations stay available.
template <class T>
class FixedBottomStack : public std::stack<T> {
public:
    explicit FixedBottomStack(T defaultState) : defaultElement(std::move(defaultState)) {
        Push(defaultElement);  // refused: an empty stack already reads as the default
    }

    T defaultElement;

    const T& Peek() const { return this->empty() ? defaultElement : this->top(); }

    // The top element, removed; the default element (nothing removed) on an empty stack.
    T Pop() {
        if (this->empty()) {
            return defaultElement;
        }
        T top = std::move(this->top());
        this->pop();
        return top;
    }

    void Push(T element) {
        if (topIsDifferentThan(element)) {
            this->push(std::move(element));
        }
    }

    bool topIsDifferentThan(const T& element) const { return !(Peek() == element); }

    void ClearIf(bool condition) {
        if (condition) {
            Clear();
        }
    }

    void Clear() { this->c.clear(); }

    bool isEmpty() const { return this->empty(); }
};

}  // namespace baize::common
