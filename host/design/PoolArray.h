#pragma once

#include "host/design/BlockPool.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace KaDg {

/// A growable array of plain values in one block of the pool, sized exactly to what it is asked for.
/// Values are appended or set in place; the block moves only when the array grows past it or is fitted
/// to its size. A copy takes a block of its own, of the copied size.
template <class T>
class PoolArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PoolArray() = default;
    PoolArray(const PoolArray& other)
    {
        reserve(other.size_);
        if (other.size_ != 0)
            std::memcpy(static_cast<void*>(data_), other.data_, other.size_ * sizeof(T));
        size_ = other.size_;
    }
    PoolArray& operator=(const PoolArray& other)
    {
        PoolArray copy(other);
        std::swap(data_, copy.data_);
        std::swap(size_, copy.size_);
        std::swap(capacity_, copy.capacity_);
        return *this;
    }
    ~PoolArray() { poolFree(data_, capacity_ * sizeof(T)); }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return data_; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }

    /// Room for `count` values in all; never shrinks.
    void reserve(std::size_t count)
    {
        if (count > capacity_)
            moveTo(count);
    }
    void shrinkToFit()
    {
        if (size_ < capacity_)
            moveTo(size_);
    }
    /// The array must have room for one more (`reserve`).
    void appendInRoom(const T& value)
    {
        std::construct_at(data_ + size_, value);
        ++size_;
    }
    /// Appends `count` values, the i-th being `make(i)`. If `make` throws, the array keeps what it had.
    template <class Make>
    void append(std::size_t count, Make&& make)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T) - size_)
            throw std::bad_array_new_length();
        reserve(size_ + count);
        T* const out = data_ + size_;
        for (std::size_t i = 0; i < count; ++i)
            std::construct_at(out + i, make(i));
        size_ += count;
    }

private:
    void moveTo(std::size_t capacity)
    {
        if (capacity > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        T* const block = capacity == 0 ? nullptr : static_cast<T*>(poolAllocate(capacity * sizeof(T)));
        if (size_ != 0)
            std::memcpy(static_cast<void*>(block), data_, size_ * sizeof(T));
        poolFree(data_, capacity_ * sizeof(T));
        data_ = block;
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace KaDg
