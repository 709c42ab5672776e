namespace Ploma {}
