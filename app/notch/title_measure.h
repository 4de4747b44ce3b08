#pragma once

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace nimbril {

namespace title_measure_detail {
template <typename T>
struct IsFunction : std::false_type {};
template <typename Signature>
struct IsFunction<std::function<Signature>> : std::true_type {};
}  // namespace title_measure_detail

// A measure of a title's width, in points, that always measures. It is made from a function
// object alone: nothing, a null pointer and an empty std::function do not convert to it, so a
// port of this type left out of a designated initialiser, or given as {}, does not compile.
class TitleMeasure {
public:
    template <typename Measure>
    requires(std::is_invocable_r_v<double, const Measure&, std::string_view> &&
             !std::is_same_v<Measure, TitleMeasure> && !std::is_pointer_v<Measure> &&
             !std::is_null_pointer_v<Measure> && !title_measure_detail::IsFunction<Measure>::value)
        TitleMeasure(Measure measure)
        : m_measure(std::move(measure)) {}

    double operator()(std::string_view title) const { return m_measure(title); }
    // The plain function the tray's rules take.
    operator const std::function<double(std::string_view)>&() const { return m_measure; }

private:
    std::function<double(std::string_view)> m_measure;
};

}  // namespace nimbril
