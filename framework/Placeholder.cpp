// placeholder until the framework lands
namespace Orvane {}
