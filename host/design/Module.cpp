#include "common/ScopeGuard.h"
#include "host/design/Classes.h"
#include "host/root/KaRxClass.h"
#include "host/root/KaRxModule.h"

namespace {

/// The module "HN_Db": registers the database's classes and gives every 3D cell the stand-in's
/// B-rep extension.
class DesignModule : public KaRxModule {
public:
    void initApp() override
    {
        registerAll();
        KaDgCellHeader3d::desc()->addX(KaDgBRepEntityPE::desc(), &brep_);
    }

    void uninitApp() override
    {
        if (KaDgCellHeader3d::desc())
            KaDgCellHeader3d::desc()->delX(KaDgBRepEntityPE::desc());
        unregisterAll();
    }

private:
    using Step = void (*)();
#define KA_DG_INIT(Class) [] { Class::rxInit(); },
#define KA_DG_UNINIT(Class) [] { Class::rxUninit(); },
    static constexpr Step kInit[] = {KA_DG_CLASSES(KA_DG_INIT)};
    static constexpr Step kUninit[] = {KA_DG_CLASSES(KA_DG_UNINIT)};
#undef KA_DG_INIT
#undef KA_DG_UNINIT
    static constexpr std::size_t kClassCount = std::size(kInit);

    // A failure part way leaves none of the classes registered.
    static void registerAll()
    {
        std::size_t done = 0;
        auto undo = halvex::ScopeGuard([&] {
            while (done > 0)
                kUninit[--done]();
        });
        for (; done < kClassCount; ++done)
            kInit[done]();
        undo.dismiss();
    }

    static void unregisterAll()
    {
        for (std::size_t i = kClassCount; i > 0; --i) {
            try {
                kUninit[i - 1]();
            } catch (const KaError&) {
                // Classes that another party removed already stay removed.
            }
        }
    }

    KaStaticRxObject<KaDgBRepEntityPE> brep_;
};

} // namespace

KA_DEFINE_MODULE(DesignModule);
