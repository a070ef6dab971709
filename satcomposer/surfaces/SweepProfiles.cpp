/*
 * Reads and writes the profile half of a sweep through two layout overloads, one for each
 * direction, which both managers call before they handle fields of their own. The overloads must
 * keep the same fields in the same order under the same version tests, or a record written by one
 * can't be read back by the other.
 */
#include "satcomposer/surfaces/SweepProfiles.h"

#include "satcomposer/surfaces/SubtypeFields.h"

namespace ACIS {

void SweepProfileManager::profileLayout(InArchive& ar, Profile& profile)
{
    inlineField(ar, GetFile(), profile.curve);
    ar(profile.interval, profile.planar);
    // The plane is in the record only when the logical just read says planar, so this test has to
    // follow that read.
    if (profile.planar) {
        ar(profile.planePoint, profile.planeNormal);
        // Normalised under the global tolerance: a normal shorter than that has no direction to
        // scale up, and stays as read.
        if (!profile.planeNormal.isZeroLength(KaGeContext::gTol))
            profile.planeNormal.normalize();
    }
    // At version 21499 the record stops after the plane, and the frame keeps the values it already
    // had; from 21500 the origin and three axes follow.
    if (ar.version() >= kFrameFrom)
        ar(profile.origin, profile.axes[0], profile.axes[1], profile.axes[2]);
}

void SweepProfileManager::profileLayout(OutArchive& ar, const Profile& profile) const
{
    inlineField(ar, GetFile(), profile.curve);
    ar(profile.interval, profile.planar);
    if (profile.planar)
        ar(profile.planePoint, profile.planeNormal);
    if (ar.version() >= kFrameFrom)
        ar(profile.origin, profile.axes[0], profile.axes[1], profile.axes[2]);
}

AUXStreamIn& ProfileManager::Import(AUXStreamIn& in)
{
    InArchive archive(in);
    profileLayout(archive, profile_);
    return in;
}

AUXStreamOut& ProfileManager::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    profileLayout(archive, profile_);
    return out << AUXNewLine{};
}

AUXStreamIn& ProfileDraftManager::Import(AUXStreamIn& in)
{
    InArchive archive(in);
    profileLayout(archive, profile_);
    // The law is read straight from the stream once the shared fields are done. Law, interval,
    // vector is also the order in which Export writes them.
    draftLaw_.restore(GetFile(), in);
    in >> draftInterval_ >> draftVector_;
    return in;
}

AUXStreamOut& ProfileDraftManager::Export(AUXStreamOut& out) const
{
    OutArchive archive(out);
    profileLayout(archive, profile_);
    out << AUXNewLine{};
    draftLaw_.save(out, false);
    return out << draftInterval_ << draftVector_;
}

} // namespace ACIS
