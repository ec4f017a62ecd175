/*
 * Fills a battle's weapon pools and templates from the chipset data. Builder walks the chipsets by
 * id, takes each one's type from its first grade and builds what that type needs, from the prefab
 * library when there is one and from code-built shapes otherwise. The handles end up in
 * PlayManager, and a chipset that lacks a needed part gets its reason in refused_chipsets under
 * its id while the loop goes on. weapon_template_problems applies the same type rules to the
 * prefabs alone and returns text lines instead of building a battle.
 */
#include "battle/battle_weapons.hpp"

#include <set>

#include "battle/battle_weapon_shapes.hpp"
#include "battle/play_manager.hpp"
#include "combat/player1.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace chipstorm {
namespace {

namespace T = CHIPSET_TYPE;

// Caps the children of the bombarding group, so a group that already holds four gets two more.
constexpr int blast_count = 6;  // bombardment blasts at once; more are dropped

// Types whose chipset is refused when the bullet template or one of its sprites is missing. The
// mines are tested as a range, so their identifiers must stay consecutive.
bool needs_bullet(int m_type) {
    return m_type == T::DEFAULT_GUN || m_type == T::SNIPER || m_type == T::SHOT_GUN ||
           m_type == T::PLASMA_FIELD || m_type == T::RIFLE_GUN || m_type == T::ROCKET_PUNCH ||
           m_type == T::MULTISHOT || m_type == T::ICE_PUNCH ||
           (m_type >= T::HIGHTECH_MINE && m_type <= T::POISON_GAS_MINE);
}
// These types are a subset of needs_bullet, which is why the impact step can sit inside the
// has_pools branch of build_chipset. A type added here must be added there too.
bool needs_impact(int m_type) {
    return m_type == T::ROCKET_PUNCH || m_type == T::ICE_PUNCH ||
           (m_type >= T::HIGHTECH_MINE && m_type <= T::POISON_GAS_MINE);
}
bool is_turret(int m_type) {
    return m_type >= T::TURRET_RIFLE && m_type <= T::TURRET_HEALING;
}
// Turret chipsets keep pools for the shots of their turrets.
bool has_pools(int m_type) {
    // Turret types get pools but are not in needs_bullet, so a turret without a bullet template is
    // not refused for it.
    return needs_bullet(m_type) || is_turret(m_type);
}

// The type number is part of the file name: kind "impact" and type 3 give
// "battle/weapons/impact_3".
std::string weapon_prefab(const char* m_kind, int m_type) {
    return std::string("battle/weapons/") + m_kind + "_" + std::to_string(m_type);
}

// The default gun shoots the battle's own first bullet.
std::string bullet_prefab(int m_type) {
    return m_type == T::DEFAULT_GUN ? "battle/bullet_player" : weapon_prefab("bullet", m_type);
}

// The sprites and line textures of a tree that have no file.
void missing_sprites(const engine::GameObject& m_root, const std::filesystem::path& m_sprites,
                     std::vector<std::string>& m_out) {
    const auto check = [&](const std::string& m_name) {
        // An unnamed sprite or texture counts as nothing to look up, not as missing.
        if (m_name.empty()) return;
        // Names carry no extension, and either file is enough: the return leaves the lambda at the
        // first one found.
        for (const char* ext : {".svg", ".png"})
            if (std::filesystem::exists(m_sprites / (m_name + ext))) return;
        m_out.push_back(m_name);
    };
    for (auto* s : m_root.get_components_in_children<engine::SpriteRenderer>(true)) check(s->sprite());
    for (auto* l : m_root.get_components_in_children<engine::LineRenderer>(true)) check(l->texture());
}

// What the robot itself must carry for a type, or none.
std::string robot_part_problem(const Player1& m_p1, int m_type) {
    if (m_type == T::LAZER_BEAM && m_p1.beams.empty()) return "the robot template has no beams";
    if (m_type == T::TESLA_COIL && m_p1.tesla_lightnings.empty())
        return "the robot template has no tesla arcs";
    if (m_type == T::FLAME_THROWER && !m_p1.flame_thrower_p) return "the robot template has no flame cone";
    if (m_type == T::SONIC_BOOM && !m_p1.sonic_boom_b) return "the robot template has no sonic ring";
    if (m_type == T::SPKIY_DISK && !m_p1.bullet_circle_p) return "the robot template has no disks";
    return {};
}

// Keeps a reference to the WeaponBuild, which must outlive the builder; build_battle_weapons uses
// it as a temporary within one statement.
class Builder {
public:
    explicit Builder(const WeaponBuild& m_b) : b_(m_b) {}

    void run() {
        PlayManager& pm = b_.pm;
        const auto& chipsets = b_.dm.chipsetInformData.chipsets;
        // pool() indexes these vectors by chipset id without a check, so they need a slot per
        // chipset first. They are grown and never shrunk, which keeps handles already set, such as
        // the battle's own bullet pool in slot 0.
        for (auto* pools : {&pm.p_bullet_group_tr, &pm.p_bullet_m_group_tr, &pm.p_bullet_i_group_tr})
            if (pools->size() < chipsets.size()) pools->resize(chipsets.size());
        pm.weapons.bombarding_group_tr = pm.bombarding_group_tr;
        pm.weapons.turret_ptr = pm.turret_ptr;
        if (auto* cam = pm.cvCam.get()) pm.weapons.view_camera = cam->game_object().handle();
        // One slot per turret type, emptied first so that no handle from an earlier build remains.
        pm.weapons.turretPrefabs.assign(5, {});
        // Must come before the loop: build_chipset inspects the robot's Player1 and would refuse
        // the beam, tesla, flame, sonic and disk chipsets if their parts were not wired yet.
        if (auto* robot = pm.playerPrefab.get(); robot && !b_.prefabs)
            add_robot_weapon_parts(b_.scene, *robot);

        std::set<int> types;
        for (std::size_t c = 0; c < chipsets.size(); ++c) {
            // Without a grade there is no type to read, so the chipset gets neither pools nor a
            // refusal.
            if (chipsets[c].grade_data.empty()) continue;
            const int t = chipsets[c].grade_data[0].type;
            types.insert(t);
            const std::string why = build_chipset(static_cast<int>(c), t);
            if (!why.empty()) pm.refused_chipsets[static_cast<int>(c)] = why;
        }
        // The trail group is shared, so it is built once after the loop however many chipsets are
        // snipers.
        if (types.count(T::SNIPER)) build_trails();
    }

private:
    // A template from the prefabs (or none, with the reason), else a code-built shape.
    engine::GameObject* load(const std::string& m_name, engine::GameObject& m_parent, std::string& m_why,
                             engine::GameObject* (*m_shape)(engine::Scene&, engine::GameObject&, int),
                             int m_type) {
        // A null shape function means the part has no code-built form; the result is then null
        // with no reason set.
        if (!b_.prefabs) return m_shape ? m_shape(b_.scene, m_parent, m_type) : nullptr;
        auto made = b_.prefabs->instantiate_template(b_.scene, m_name, &m_parent);
        if (!made) {
            m_why = "no template " + m_name;
            return nullptr;
        }
        std::vector<std::string> missing;
        missing_sprites(*made.object(), b_.sprites, missing);
        // The object is still returned, so the pool gets its template even though the reason is
        // set. The caller decides whether that reason refuses the chipset.
        if (!missing.empty()) m_why = "no sprite " + missing.front() + " for " + m_name;
        return made.object();
    }

    // The pool of one kind for chipset c, its template at child 0.
    engine::GameObject& pool(std::vector<ObjHandle>& m_pools, const char* m_kind, int m_c) {
        // Creates the pool object on first use and reuses the one already in the slot.
        ObjHandle& slot = m_pools[static_cast<std::size_t>(m_c)];
        if (!slot)
            slot = b_.scene.create_object(std::string("p_") + m_kind + "_" + std::to_string(m_c), &b_.world)
                       .handle();
        return *slot;
    }

    // Makes the template an inactive first child and removes the other children, so a pool that is
    // built again keeps just the new template. The removal has to be immediate because the loop
    // waits for child_count to drop. A null template leaves the pool as it was.
    void install(engine::GameObject& m_pool, engine::GameObject* m_tpl) {
        if (!m_tpl) return;
        m_tpl->set_active(false);
        m_tpl->set_sibling_index(0);
        while (m_pool.child_count() > 1) b_.scene.destroy_immediate(m_pool.child(1));
    }

    // Returns the reason for refusing the chipset, or an empty string. Building continues after a
    // problem, and the later steps for impacts, turrets and blasts keep an earlier reason instead
    // of replacing it.
    std::string build_chipset(int m_c, int m_type) {
        PlayManager& pm = b_.pm;
        std::string why;
        if (auto* robot = pm.playerPrefab.get())
            if (auto* p1 = robot->get_component<Player1>()) why = robot_part_problem(*p1, m_type);
        if (has_pools(m_type)) {
            // The default gun's bullet pool is the battle's own first pool.
            if (!(m_c == 0 && pm.p_bullet_group_tr[0] && pm.p_bullet_group_tr[0]->child_count() > 0)) {
                engine::GameObject& bullets = pool(pm.p_bullet_group_tr, "bullet", m_c);
                std::string missing;
                install(bullets, load(bullet_prefab(m_type), bullets, missing, make_bullet_shape, m_type));
                if (needs_bullet(m_type) && !missing.empty()) why = missing;
                // A pool without a template is dropped from the slot, so an empty handle there
                // means the chipset has no bullets.
                if (bullets.child_count() == 0) pm.p_bullet_group_tr[static_cast<std::size_t>(m_c)] = {};
            }
            engine::GameObject& impacts = pool(pm.p_bullet_i_group_tr, "impact", m_c);
            std::string missing;
            install(impacts,
                    load(weapon_prefab("impact", m_type), impacts, missing, make_impact_shape, m_type));
            if (needs_impact(m_type) && !missing.empty() && why.empty()) why = missing;
            // Muzzle flashes are optional. The prefab is loaded when preload reports no error, and
            // whatever load writes here is not passed on, so a flash never refuses a chipset.
            std::string optional;
            engine::GameObject& flashes = pool(pm.p_bullet_m_group_tr, "muzzle", m_c);
            if (b_.prefabs && b_.prefabs->preload(weapon_prefab("muzzle", m_type)) == std::nullopt)
                install(flashes, load(weapon_prefab("muzzle", m_type), flashes, optional, nullptr, m_type));
        }
        if (is_turret(m_type)) {
            std::string missing;
            engine::GameObject* tpl =
                b_.prefabs ? load(weapon_prefab("turret", m_type), b_.templates, missing, nullptr, m_type)
                           : &make_turret_shape(b_.scene, b_.templates, m_type);
            // Slots count from TURRET_RIFLE, which takes slot 0. If two chipsets share a turret
            // type, the later one's template stands.
            if (tpl)
                pm.weapons.turretPrefabs[static_cast<std::size_t>(m_type - T::TURRET_RIFLE)] = tpl->handle();
            if (!missing.empty() && why.empty()) why = missing;
        }
        if (m_type == T::BOMBARDING) {
            engine::GameObject* group = pm.bombarding_group_tr.get();
            // Both limits matter: child_count stops a second bombarding chipset from adding more
            // blasts, and the break on a null blast avoids trying the same missing template again.
            for (int k = 0;
                 group && k < blast_count && group->child_count() < static_cast<std::size_t>(blast_count);
                 ++k) {
                std::string missing;
                engine::GameObject* blast =
                    b_.prefabs ? load("battle/weapons/blast_8", *group, missing, nullptr, m_type)
                               : &make_blast_shape(b_.scene, *group);
                if (!missing.empty() && why.empty()) why = missing;
                if (!blast) break;
                blast->set_active(false);
            }
        }
        return why;
    }

    // A missing trail does not refuse the sniper: the reason stays local, and the group handle is
    // set even when the group has no template.
    void build_trails() {
        PlayManager& pm = b_.pm;
        engine::GameObject& trails = b_.scene.create_object("sniper_trail", &b_.world);
        std::string missing;
        engine::GameObject* tpl = b_.prefabs
                                      ? load("battle/weapons/trail_1", trails, missing, nullptr, T::SNIPER)
                                      : &make_trail_shape(b_.scene, trails);
        if (tpl) tpl->set_active(false);
        pm.weapons.sniper_trail_group = trails.handle();
    }

    const WeaponBuild& b_;
};

}  // namespace

// The robot logs a refused chipset once, when a run carries it.
void build_battle_weapons(const WeaponBuild& m_build) {
    Builder(m_build).run();
}

std::vector<std::string> weapon_template_problems(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs,
                                                  const DataManager& m_dm,
                                                  const std::filesystem::path& m_sprites) {
    std::vector<std::string> out;
    // A set, so a template shared by several chipsets is instantiated and reported once, in name
    // order. Muzzle flashes and the bullets of turrets are left out because the build treats them
    // as optional.
    std::set<std::string> names;
    for (const auto& info : m_dm.chipsetInformData.chipsets) {
        if (info.grade_data.empty()) continue;
        const int t = info.grade_data[0].type;
        if (needs_bullet(t)) names.insert(bullet_prefab(t));
        if (needs_impact(t)) names.insert(weapon_prefab("impact", t));
        if (is_turret(t)) names.insert(weapon_prefab("turret", t));
        if (t == T::BOMBARDING) names.insert("battle/weapons/blast_8");
        if (t == T::SNIPER) names.insert("battle/weapons/trail_1");
        if (t == T::LAZER_BEAM || t == T::TESLA_COIL || t == T::FLAME_THROWER || t == T::SONIC_BOOM ||
            t == T::SPKIY_DISK)
            names.insert("battle/robot");
    }
    for (const std::string& name : names) {
        auto made = m_prefabs.instantiate_template(m_scene, name);
        if (!made) {
            out.push_back("chipset template " + name + ": " + made.error().text());
            continue;
        }
        std::vector<std::string> missing;
        missing_sprites(*made.object(), m_sprites, missing);
        for (const auto& s : missing) out.push_back("chipset template " + name + ": no sprite " + s);
        // Once one of the five robot-borne types occurs in the data, the parts of all five are
        // checked on this single instance.
        if (name == "battle/robot")
            if (auto* p1 = made.object()->get_component<Player1>())
                for (int t : {T::LAZER_BEAM, T::TESLA_COIL, T::FLAME_THROWER, T::SONIC_BOOM, T::SPKIY_DISK})
                    if (auto why = robot_part_problem(*p1, t); !why.empty())
                        out.push_back("chipset type " + std::to_string(t) + ": " + why);
        // Each template is removed before the next is made, so the caller's scene does not fill up
        // with them.
        m_scene.destroy_immediate(*made.object());
    }
    return out;
}

}  // namespace chipstorm
