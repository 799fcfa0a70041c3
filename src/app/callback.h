// What a control, a timer or a hook calls back: a small callable held in place. The program's
// callbacks capture a pointer or a few references, so no copy of them needs more than a plain
// copy of bytes; that is all this holds (the compiler refuses anything else), and it spares
// each of the program's many little lambdas the copying and destroying code a general
// function wrapper carries.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace nf {

template <typename Signature>
class Callback;

template <typename Result, typename... Args>
class Callback<Result(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT: empty, as a function wrapper is
    template <typename Function,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<Function>, Callback> &&
                                          std::is_invocable_r_v<Result, Function&, Args...>>>
    Callback(Function function) {  // NOLINT: converts like a function wrapper
        static_assert(sizeof(Function) <= sizeof(storage_) && alignof(Function) <= alignof(void*),
                      "a callback captures at most four pointers' worth");
        static_assert(
            std::is_trivially_copyable_v<Function> && std::is_trivially_destructible_v<Function>,
            "a callback captures only pointers, references and plain values");
        ::new (static_cast<void*>(storage_)) Function(function);
        invoke_ = [](void* storage, Args... args) -> Result {
            return (*std::launder(static_cast<Function*>(storage)))(std::forward<Args>(args)...);
        };
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    Result operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }

private:
    Result (*invoke_)(void*, Args...) = nullptr;
    alignas(void*) mutable unsigned char storage_[4 * sizeof(void*)];  // unset while empty
};

}  // namespace nf
