#pragma once
// Hands memory the program has freed back to the system. The allocator keeps
// freed blocks for reuse, so the parsed tree of a large file, gone once its
// list is built, would otherwise stay resident for the rest of the day.
//
// Memory handed back costs a page fault for every page when it is needed
// again, so loads that follow each other within a second share one return:
// the later ones reuse what the first freed.
void ReturnFreedMemory();
