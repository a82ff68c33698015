#pragma once
// The frame operations that live beside their own code: each area (the
// route choice, the data exchange, invoices, wearers ...) declares a small
// provider interface whose defaults refuse, and its code supplies the
// provider, which CTMateApp installs. The frame and the screens ask for a
// provider by its interface; one that is not installed answers with the
// interface's refusing defaults. A new operation thus touches its area's
// provider and the command table, never the frame.
#include <map>
#include <memory>
#include <typeindex>

class FrameProviders {
public:
    // Replaces the provider of interface P; null goes back to the refusing
    // default.
    template <class P>
    void Install(std::shared_ptr<P> provider)
    {
        if (provider)
            providers_[std::type_index(typeid(P))] = std::move(provider);
        else
            providers_.erase(std::type_index(typeid(P)));
    }

    template <class P>
    P& Get() const
    {
        const auto it = providers_.find(std::type_index(typeid(P)));
        if (it != providers_.end())
            return *static_cast<P*>(it->second.get());
        static P refusing;
        return refusing;
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> providers_;
};
