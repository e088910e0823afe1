#pragma once
// Engine value objects for the list's row dictionaries, allocated from a free list of their own.

#include <cstddef>
#include <new>
#include <vector>

namespace store {

// The bytes every pool holds free for later: the heap a measurement of live objects leaves out.
inline std::size_t& pooledBytesFree()
{
    static std::size_t bytes = 0;
    return bytes;
}

// A list of ten thousand entries makes a quarter of a million small values
// at once; taking them from a free list instead of the general heap is what
// keeps the load close to SQLite's own read. Blocks go back to the list, not
// to the heap, so memory stays at the largest list seen. Engine objects live
// on the GL thread only, so the list takes no lock. Under AddressSanitizer
// the values come from the heap, so that use after release is still caught.
template<typename Value>
class PooledValue final : public Value {
public:
    using Value::Value;

#if !defined(__SANITIZE_ADDRESS__)
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(PooledValue))
            return ::operator new(size);
        FreeList& list = freeList();
        if (!list.head)
            list.grow();
        Block* block = list.head;
        list.head = block->next;
        pooledBytesFree() -= sizeof(Block);
        return block;
    }
    static void operator delete(void* pointer, std::size_t size)
    {
        if (!pointer)
            return;
        if (size != sizeof(PooledValue)) {
            ::operator delete(pointer);
            return;
        }
        FreeList& list = freeList();
        auto* block = static_cast<Block*>(pointer);
        block->next = list.head;
        list.head = block;
        pooledBytesFree() += sizeof(Block);
    }

private:
    union Block {
        Block* next;
        alignas(alignof(std::max_align_t)) unsigned char storage[sizeof(Value)];
    };
    struct FreeList {
        Block* head = nullptr;
        // Never returned: a value may be released during the program's exit.
        std::vector<Block*> chunks;
        void grow()
        {
            constexpr std::size_t perChunk = 1024;
            auto* chunk = static_cast<Block*>(::operator new(perChunk * sizeof(Block)));
            chunks.push_back(chunk);
            for (std::size_t i = 0; i < perChunk; ++i) {
                chunk[i].next = head;
                head = &chunk[i];
            }
            pooledBytesFree() += perChunk * sizeof(Block);
        }
    };
    static FreeList& freeList()
    {
        static FreeList& list = *new FreeList;
        return list;
    }
#endif
};

} // namespace store
