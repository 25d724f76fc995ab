#pragma once

#include <utility>

namespace baize::common {

// Mutable tuples of one to four elements; each level adds one element to the previous one.
// Every element starts at its type's default.
template <class... T>
class Tuple;

template <class T1>
class Tuple<T1> {
public:
    const T1& First() const { return first_; }
    void SetFirst(T1 value) { first_ = std::move(value); }

private:
    T1 first_{};
};

template <class T1, class T2>
class Tuple<T1, T2> : public Tuple<T1> {
public:
    const T2& Second() const { return second_; }
    void SetSecond(T2 value) { second_ = std::move(value); }

private:
    T2 second_{};
};

template <class T1, class T2, class T3>
class Tuple<T1, T2, T3> : public Tuple<T1, T2> {
public:
    const T3& Third() const { return third_; }
    void SetThird(T3 value) { third_ = std::move(value); }

private:
    T3 third_{};
};

template <class T1, class T2, class T3, class T4>
class Tuple<T1, T2, T3, T4> : public Tuple<T1, T2, T3> {
public:
    const T4& Fourth() const { return fourth_; }
    void SetFourth(T4 value) { fourth_ = std::move(value); }

private:
    T4 fourth_{};
};

}  // namespace baize::common
