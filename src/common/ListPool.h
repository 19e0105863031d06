#pragma once
// ListPool<T>: the shared pools of temporary lists, one pool per element type. A list comes out
// empty and is emptied again when it goes back (its capacity stays, which is the point).
//
// Every list that is taken must be given back, also when an error interrupts the work: hold it in
// a PooledList, which gives it back when it goes out of scope.
//
//   PooledList<Cell> path;
//   path->push_back(cell);
//   for (const Cell& c : *path) ...

#include "common/ObjectPool.h"

#include <vector>

namespace common {

template <class T> class ListPool {
public:
    ListPool() = delete;

    static std::vector<T>* Get() { return Pool().Get(); }
    static void Release(std::vector<T>* list) { Pool().Release(list); }

    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

// A list of the ListPool for the time of a scope; usable like a pointer to the vector.
template <class T> class PooledList {
public:
    PooledList() : list(ListPool<T>::Get()) {}
    ~PooledList() { ListPool<T>::Release(list); }
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    std::vector<T>& operator*() const { return *list; }
    std::vector<T>* operator->() const { return list; }
    std::vector<T>& List() const { return *list; }

private:
    std::vector<T>* list;
};

} // namespace common
