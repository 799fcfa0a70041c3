// nightfall.exe catches no exceptions (it is built without them): an allocation failure or a
// broken container invariant ends the process either way. These replace the C++ runtime's
// throwing helpers, its throwing operator new and its verbose terminate handler with a plain
// abort, so the executable does not carry the unwinder, the exception classes, the name
// demangler and the formatting code they pull in. The set is complete for the runtime's helper
// file and for the allocation functions the program uses, so none of theirs is linked in.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// malloc(0) may answer null on some C runtimes; new must still give a distinct pointer.
void* Allocate(std::size_t size) noexcept { return std::malloc(size ? size : 1); }

void* AllocateOrEnd(std::size_t size) noexcept {
    void* block = Allocate(size);
    if (!block) std::abort();
    return block;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrEnd(size); }
void* operator new[](std::size_t size) { return AllocateOrEnd(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace __gnu_cxx {
[[noreturn]] void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
[[noreturn]] void __throw_bad_exception() { std::abort(); }
[[noreturn]] void __throw_bad_alloc() { std::abort(); }
[[noreturn]] void __throw_bad_array_new_length() { std::abort(); }
[[noreturn]] void __throw_bad_cast() { std::abort(); }
[[noreturn]] void __throw_bad_typeid() { std::abort(); }
[[noreturn]] void __throw_logic_error(const char*) { std::abort(); }
[[noreturn]] void __throw_domain_error(const char*) { std::abort(); }
[[noreturn]] void __throw_invalid_argument(const char*) { std::abort(); }
[[noreturn]] void __throw_length_error(const char*) { std::abort(); }
[[noreturn]] void __throw_out_of_range(const char*) { std::abort(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
[[noreturn]] void __throw_runtime_error(const char*) { std::abort(); }
[[noreturn]] void __throw_range_error(const char*) { std::abort(); }
[[noreturn]] void __throw_overflow_error(const char*) { std::abort(); }
[[noreturn]] void __throw_underflow_error(const char*) { std::abort(); }
[[noreturn]] void __throw_bad_function_call() { std::abort(); }
}  // namespace std

// The start-up code patches references to data that the linker imported from a DLL without
// the compiler knowing ("pseudo relocations"). The program makes none: its list is empty, so the
// start-up's patcher (with its section walk and error texts) is left out. Were one ever made,
// the program stops at start rather than run with an unpatched reference.
extern "C" {
extern char __RUNTIME_PSEUDO_RELOC_LIST__[];
extern char __RUNTIME_PSEUDO_RELOC_LIST_END__[];
void _pei386_runtime_relocator() {
    const char* start = __RUNTIME_PSEUDO_RELOC_LIST__;
    if (start != __RUNTIME_PSEUDO_RELOC_LIST_END__) std::abort();
}
}
