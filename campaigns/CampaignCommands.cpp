/*
 * Turns each widget's signal into a call of a free handler function that is given the whole
 * window.
 */
#include "CampaignCommands.h"

#include "CampaignCreation.h"
#include "CampaignDetails.h"
#include "CampaignListing.h"
#include "CampaignUpdate.h"
#include "Form1.h"

#include <QPushButton>
#include <QTreeView>

void connectCampaignCommands(Form1& form)
{
    // The form is also the context object, so the connections end with the form whose reference
    // they capture.
    QObject::connect(form.cmdGetAll, &QPushButton::clicked, &form, [&form] { onGetAllClicked(form); });
    QObject::connect(form.cmdUpdateCampaign, &QPushButton::clicked, &form,
                     [&form] { onUpdateCampaignClicked(form); });
    QObject::connect(form.cmdAddNew, &QPushButton::clicked, &form, [&form] { onAddNewClicked(form); });
    QObject::connect(form.lvwCampaigns, &QTreeView::clicked, &form, [&form] { onCampaignClicked(form); });
}
