#pragma once

#include "host/root/KaError.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

/// The host's array: copies share their items until one of them is changed.
///
/// A bad index throws `KaError_InvalidIndex`, and a size that cannot be had `KaError(eOutOfMemory)`.
/// Every non-const access first unshares, so read through a const array, and do not keep a mutable
/// reference to an item across a copy. One thread at a time per array; copies may live on other
/// threads, since a change first unshares.
template <class T>
class KaArray {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    KaArray() = default;
    explicit KaArray(std::size_t count, const T& value = T()) { resize(count, value); }
    KaArray(std::initializer_list<T> items) : KaArray(std::vector<T>(items)) {}
    template <std::input_iterator Iterator>
    KaArray(Iterator first, Iterator last) : KaArray(std::vector<T>(first, last))
    {}
    explicit KaArray(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }

    const T* data() const { return items_ ? items_->data() : nullptr; }
    T* data() { return items_ ? own().data() : nullptr; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T* begin() { return data(); }
    T* end() { return data() + size(); }

    const T& operator[](std::size_t index) const { return data()[checked(index, size())]; }
    T& operator[](std::size_t index) { return data()[checked(index, size())]; }
    const T& front() const { return (*this)[0]; }
    T& front() { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    T& back() { return (*this)[size() - 1]; }

    void push_back(T value)
    {
        grow([&](auto& items) { items.push_back(std::move(value)); });
    }

    void insertAt(std::size_t index, T value)
    {
        checked(index, size() + 1);
        grow([&](auto& items) { items.insert(items.begin() + index, std::move(value)); });
    }

    /// The range must not lie in this array.
    template <std::input_iterator Iterator>
    void append(Iterator first, Iterator last)
    {
        grow([&](auto& items) { items.insert(items.end(), first, last); });
    }

    void resize(std::size_t count, const T& value = T())
    {
        grow([&](auto& items) { items.resize(count, value); }, count);
    }

    void reserve(std::size_t count)
    {
        grow([&](auto& items) { items.reserve(count); }, count);
    }

    void removeAt(std::size_t index)
    {
        checked(index, size());
        auto& items = own();
        items.erase(items.begin() + index);
    }

    void pop_back() { removeAt(size() - 1); }
    void clear() { items_.reset(); }
    /// Empties the array and hands over the room reserved in it, when no copy shares it.
    std::vector<T> takeRoom()
    {
        std::vector<T> room;
        if (items_ && items_.use_count() == 1) {
            room = std::move(*items_);
            room.clear();
        }
        items_.reset();
        return room;
    }

    bool contains(const T& value) const { return std::find(begin(), end(), value) != end(); }

    friend bool operator==(const KaArray& a, const KaArray& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static std::size_t checked(std::size_t index, std::size_t limit)
    {
        if (index >= limit)
            kaThrowInvalidIndex();
        return index;
    }

    std::vector<T>& own()
    {
        if (!items_)
            items_ = std::make_shared<std::vector<T>>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<std::vector<T>>(*items_);
        return *items_;
    }

    template <class Change>
    void grow(Change change, std::size_t count = 0)
    {
        if (count > PTRDIFF_MAX / sizeof(T)) // NOLINT(bugprone-sizeof-expression): T may be a pointer
            throw KaError(eOutOfMemory);
        try {
            change(own());
        } catch (const std::bad_alloc&) {
            throw KaError(eOutOfMemory);
        }
    }

    std::shared_ptr<std::vector<T>> items_;
};

using KaBinaryData = KaArray<std::uint8_t>;
